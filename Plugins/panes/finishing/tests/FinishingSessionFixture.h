#pragma once
// What the Finishing core tests share: a print dialog session on the bundled PPD in a private
// folder (the shipped custom-information file in its data folder), print settings by key, and
// a dialog window holding image-shift rows.

#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PDEControlData.h"
#include "panekit/QVSession.h"
#include "panekit/QVSubWindow.h"
#include "QVTestSession.h"
#include "ScopedEnvironment.h"
#include "ScopedLocale.h"

class FinishingSessionFixture
{
public:
    FinishingSessionFixture();
    ~FinishingSessionFixture();
    FinishingSessionFixture(const FinishingSessionFixture&) = delete;
    FinishingSessionFixture& operator=(const FinishingSessionFixture&) = delete;

    QVSession session() const { return mTest.session(); }
    // NULL removes the key.
    void setPrintSetting(const char* key, const char* value);
    // The "Finishing" section's inside, written as the whole custom-information file.
    void writeCustomInfoFinishing(const char* body);
    // The section as panekit reads it (+1), NULL when missing.
    CFDictionaryRef copyFinishingSection() const;

private:
    QVTestSession mTest;
};

// A dialog with image-shift rows: field ID, stepper ID + 1, unit label ID + 2, range label
// ID + 3 (as the image-shift dialogs lay them out), registered with panekit. The field holds
// its limits and text kind as its nib gives them; the stepper has limits of its own, which
// decide nothing.
class ShiftDialog
{
public:
    struct Row
    {
        int fieldID;
        double minimum; // the field's limits, in millimetres
        double maximum;
        int minLength;
        UInt16 textKind = kQVTextKindNumeric;
    };
    ShiftDialog(std::initializer_list<Row> rows);
    ~ShiftDialog();
    ShiftDialog(const ShiftDialog&) = delete;
    ShiftDialog& operator=(const ShiftDialog&) = delete;

    PDEControlDataRef control(int controlID) const;
    void type(int fieldID, const char* text);
    std::string text(int controlID) const;

private:
    QVSubWindow* mDialog = nullptr;
    PDEControlTableRef mTable = nullptr;
};

// A CF string (+1) from UTF-8, and the UTF-8 of a CF value ("" for NULL or a non-string).
CFStringRef cfText(const char* text);
std::string sText(CFTypeRef value);
