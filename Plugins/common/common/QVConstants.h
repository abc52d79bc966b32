#pragma once
// Maker constants and the fixed paths of the driver, in one place. The paths keep their
// literal values as compiled-in defaults; only their roots move, through the build's cache
// variables (passed as QV_*_DEFAULT compile definitions) and, at run time, through the
// environment variables QV_PRINTERS_ROOT and QV_APPSUPPORT_ROOT, so that a test redirects a
// root here and nowhere else. The spool directory is CUPS's TMPDIR when it is set.

#include <cstdlib>
#include <string>

#ifndef QV_PRINTERS_ROOT_DEFAULT
#define QV_PRINTERS_ROOT_DEFAULT "/Library/Printers"
#endif
#ifndef QV_APPSUPPORT_ROOT_DEFAULT
#define QV_APPSUPPORT_ROOT_DEFAULT "/Library/Application Support"
#endif
#ifndef QV_SPOOL_DIR_DEFAULT
#define QV_SPOOL_DIR_DEFAULT "/private/var/spool/cups/tmp"
#endif

// The maker's reverse-domain prefix and the names formed from it.
inline constexpr char kQVMakerPrefix[] = "com.quarvovelstin";
inline constexpr char kQVLoginNameKey[] = "com.quarvovelstin.printers.loginName";
inline constexpr char kQVPanelKindPrefix[] = "com.quarvovelstin.print.pde.V4620.";

// The maker's web host, which forms the DevAPI namespaces and SOAPACTION (a macro, so those
// texts can be joined at compile time).
#define QV_MAKER_WEB_HOST "http://www.quarvovelstin.com"

// Folders of the maker and the model under the roots.
inline constexpr char kQVMakerFolder[] = "QUARVOVELSTIN";
inline constexpr char kQVModelFolder[] = "V4620";

// The models of the family; a printer whose model text holds one of them is supported.
inline constexpr const char* kQVSupportedModels[] = {"V4620", "V4120", "V4620SX"};

// Appended to a class's base name when it registers by name.
inline constexpr char kQVClassNameSuffix[] = "7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4";

// The filter-customisation file below the printers root; "%@" stands for the model folder.
inline constexpr char kQVFilterCustomizePattern[] = "/QUARVOVELSTIN/%@/Plist/FilterCustomize.plist";

// The Wake-on-LAN helper below the application-support root.
inline constexpr char kQVHelperSubpath[] =
    "/QUARVOVELSTIN/V4620/Helpers/V4620Helper.app/Contents/MacOS/V4620Helper";

// Spool file names: the directory, one of these, then the process id in decimal.
inline constexpr char kQVSpoolFileAPrefix[] = "pstoMacZel2SpoolA.tmp.";
inline constexpr char kQVSpoolFileBPrefix[] = "pstoMacZel2SpoolB.tmp.";

namespace qv_constants_detail {
inline const char* pcRootFromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : fallback;
}
} // namespace qv_constants_detail

// "/Library/Printers" unless QV_PRINTERS_ROOT says otherwise.
inline const char* QVPrintersRoot()
{
    return qv_constants_detail::pcRootFromEnvironment("QV_PRINTERS_ROOT",
                                                      QV_PRINTERS_ROOT_DEFAULT);
}

// "/Library/Application Support" unless QV_APPSUPPORT_ROOT says otherwise.
inline const char* QVAppSupportRoot()
{
    return qv_constants_detail::pcRootFromEnvironment("QV_APPSUPPORT_ROOT",
                                                      QV_APPSUPPORT_ROOT_DEFAULT);
}

// CUPS's TMPDIR when set, else the literal spool directory.
inline const char* QVSpoolDirectory()
{
    return qv_constants_detail::pcRootFromEnvironment("TMPDIR", QV_SPOOL_DIR_DEFAULT);
}

// The filter-customisation file of a model folder ("V4620").
inline std::string QVFilterCustomizePath(const char* modelFolder)
{
    std::string path = std::string(QVPrintersRoot()) + kQVFilterCustomizePattern;
    const std::string::size_type at = path.find("%@");
    path.replace(at, 2, modelFolder != nullptr ? modelFolder : "");
    return path;
}

// The helper application's executable.
inline std::string QVHelperPath()
{
    return std::string(QVAppSupportRoot()) + kQVHelperSubpath;
}
