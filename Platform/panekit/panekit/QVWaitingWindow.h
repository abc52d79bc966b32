#pragma once
// panekit's waiting window: what a plug-in shows, as a sheet on its dialog, while a worker
// thread talks to the printer. The dialog names the method its Cancel button sends
// (setCancelSelector:obj:); the worker and the main thread share a cancel flag:
//
//   0 running -> 1 cancel requested (Cancel, main thread) -> 2 finished (the worker).
//
// A dialog's query:
//
//   mCancelFlag = 0;
//   wait->setCancelSelector(&QueryDlg::cancelAction, this);
//   wait->runModalWithWorker(window(), &mCancelFlag, [this] { mReadPrinter(); });
//
//   void QueryDlg::cancelAction(NSObject* sender) { bQVCancelWorker(&mCancelFlag); }

#include <atomic>
#include <functional>

#include "AppKit/NSButton.h"
#include "AppKit/NSWindow.h"
#include "panekit/PanekitDefines.h"

enum : int {
    kQVCancelFlagRunning = 0,
    kQVCancelFlagRequested = 1,
    kQVCancelFlagFinished = 2,
};

class PANEKIT_API QVWaitingWindow : public NSWindow
{
public:
    // Titled with "Core_Waiting"; its content holds the same text and the Cancel button.
    QVWaitingWindow();
    ~QVWaitingWindow() override;

    // setCancelSelector:obj: Cancel sends the selector to the object with the button as the
    // sender, on the main thread. The object is borrowed: it must outlive the window's use,
    // and close() forgets it. A NULL selector or object leaves Cancel without effect.
    template <class T>
    void setCancelSelector(void (T::*selector)(NSObject* sender), T* obj)
    {
        if (selector && obj)
            vSetCancelAction([selector, obj](NSObject* sender) { (obj->*selector)(sender); });
        else
            vSetCancelAction(nullptr);
    }
    // The Cancel button (borrowed); it sends the cancel selector only while the window is
    // shown.
    NSButton* cancelButton() const { return mCancelButton; }
    // Hides the window and forgets the cancel selector.
    void close() override;

    // Main thread. Shows the window as a sheet of parent (NULL: on its own), begins a modal
    // session for it and detaches a worker thread that runs work in its own autorelease pool,
    // then sets the flag to 2 and ends that session. The session runs until a pass finds the
    // flag at 2 (the modal loop is then aborted) or it stops by itself; then it ends, the
    // window closes and the sheet ends. It returns only once the worker has set 2, so what
    // the worker wrote before may be read then. The flag must be 0 at the start and must live
    // until it reads 2. After the 2 the worker runs no code of the caller's, so the caller's bundle
    // may be unloaded as soon as the main thread has seen it. An exception out of work is
    // swallowed (the flag still becomes 2). False, with nothing run, without a flag or work,
    // with a flag that is not 0, or while a query of this window is running.
    bool runModalWithWorker(NSWindow* parent, std::atomic<int>* cancelFlag,
                            std::function<void()> work);

private:
    void vSetCancelAction(std::function<void(NSObject*)> action);
    std::function<void(NSObject*)> mCancelAction;
    NSButton* mCancelButton = nullptr;
    bool mRunning = false;
};

// Cancel of a query, main thread: moves the flag from 0 to 1 by compare-and-swap, so a
// worker's 2 is never overwritten, then waits in steps of at most 0.5 seconds until the
// worker has reported 2. True when this call requested the cancel; false when the query had
// already finished or been cancelled (it still waits for the 2), or without a flag.
PANEKIT_API bool bQVCancelWorker(std::atomic<int>* cancelFlag);
