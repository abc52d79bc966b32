// HTTP/1.1 request messages.
#include "Network/HTTPMessage.h"

#include <strings.h>

#include "Network/SecureZero.h"

// Holds one HTTP request and writes it out as a single string. Header fields keep the order in
// which they were first set, are matched without regard to case, and setting one again replaces
// its value. No field is added by serialize(), so a caller that sends a body must set its
// Content-Length. The body is wiped when it is replaced and when the message is destroyed.
HTTPMessage::HTTPMessage(std::string method, std::string path)
    : method_(std::move(method)), path_(std::move(path))
{
}

HTTPMessage::~HTTPMessage()
{
    vSecureClear(&body_);
}

bool HTTPMessage::setHeaderFieldValue(const std::string& name, const std::string& value)
{
    // A line break in a name or value would end the field early and start another one. A refused
    // field leaves the message unchanged.
    if (name.empty() || name.find_first_of("\r\n: ") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos)
        return false;
    for (auto& field : headers_) {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0) {
            field.second = value;
            return true;
        }
    }
    headers_.emplace_back(name, value);
    return true;
}

const std::string* HTTPMessage::headerFieldValue(const std::string& name) const
{
    for (const auto& field : headers_) {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
            return &field.second;
    }
    return nullptr;
}

void HTTPMessage::setBody(const void* bytes, size_t length)
{
    vSecureClear(&body_);
    const unsigned char* begin = static_cast<const unsigned char*>(bytes);
    if (begin && length)
        body_.assign(begin, begin + length);
}

void HTTPMessage::serialize(std::string* out) const
{
    // Reserve once so the text never moves: a moved buffer would leave a copy unwiped.
    size_t size = method_.size() + path_.size() + 16 + body_.size();
    // The 4 bytes are ": " and CR LF. The fixed text of the first line and the closing empty line
    // takes 1 + 11 + 2 = 14 bytes, within the 16 allowed above.
    for (const auto& field : headers_)
        size += field.first.size() + field.second.size() + 4;
    vSecureClear(out);
    out->reserve(size);
    out->append(method_).append(" ").append(path_).append(" HTTP/1.1\r\n");
    for (const auto& field : headers_)
        out->append(field.first).append(": ").append(field.second).append("\r\n");
    out->append("\r\n");
    out->append(reinterpret_cast<const char*>(body_.data()), body_.size());
}
