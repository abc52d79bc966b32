#pragma once
// The maker's web host and the DevAPI names formed from it: the namespaces of every request and
// the SOAPACTION of every POST. The printer compares them, so they are fixed texts.

#include "common/QVConstants.h"

#define QV_DAPI_SOAP_ENVELOPE_NS "http://schemas.xmlsoap.org/soap/envelope/"
#define QV_DAPI_SOAP_ENCODING_NS "http://schemas.xmlsoap.org/soap/encoding/"

// Namespace of the request header, of the service elements, and the SOAPACTION prefix (the
// request element name follows after "#").
constexpr const char kDAPIHeaderNamespace[] = QV_MAKER_WEB_HOST "/Header/DevAPI-3-1";
constexpr const char kDAPIServiceNamespace[] = QV_MAKER_WEB_HOST "/service/DevAPI-3-1";
constexpr const char kDAPISoapActionPrefix[] = QV_MAKER_WEB_HOST "/service/ExtDevAPI#";

constexpr const char kDAPIServicePath[] = "/DevAPI";
constexpr const char kDAPIDescriptionPath[] = "/DevAPI/DeviceDescription/";

// The most interface versions discovery reads from a device description, whatever count the
// printer announces: a printer lists a handful.
constexpr int kDAPIMaxDeviceVersions = 64;
