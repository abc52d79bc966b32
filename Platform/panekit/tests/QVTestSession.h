#pragma once
// A print dialog session for a pane's core tests: a private folder holding the printers, user
// and administrator roots, panekit pointed at them, a dialog state and a session on a PPD.
// Everything is undone when the object goes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVSession.h"

struct QVTestSessionOptions
{
    const char* folderName = "QVTestSession"; // the private folder is /tmp/<folderName>.XXXXXX
    std::string ppdPath;                      // "" takes the shipped PPD
    std::string queueName;
    std::string loginName = "tester";         // "" takes the process's user name
    // -1: ask the file system; 0 or 1: answer that.
    int userFileWritable = -1;
    int adminFileWritable = -1;
    // Copy the shipped custom-information file into the model's data folder.
    bool shippedCustomInfo = false;
    // Create the model's data folder (empty unless shippedCustomInfo).
    bool modelFolder = false;
    QVDeviceBackend* device = nullptr; // borrowed; must outlive the session
    QVDeviceSettings deviceSettings;
    std::optional<std::map<std::string, std::string>> queueOptions;
};

class QVTestSession
{
public:
    explicit QVTestSession(const QVTestSessionOptions& options);
    ~QVTestSession();
    QVTestSession(const QVTestSession&) = delete;
    QVTestSession& operator=(const QVTestSession&) = delete;

    QVSession session() const { return mSession; }
    const std::string& root() const { return mRoot; }
    // Another plug-in's session in the same print dialog, on another PPD ("" the same one).
    QVSession openSession(const std::string& ppdPath = "");
    // The user settings file of the session's product and queue, from the inside of its
    // dictionary ("<key>…</key>…").
    void writeUserFile(const std::string& body);
    void setPrintSetting(const std::string& key, const std::string& value);

private:
    std::string mRoot;
    QVSessionConfiguration mConfiguration;
    QVPrintDialogState* mState = nullptr;
    QVSession mSession = nullptr;
    std::vector<QVSession> mOthers;
};

// The source tree's file, e.g. "Resources/V4620/V4620.ppd".
std::string sQVShippedPath(const std::string& relative);
