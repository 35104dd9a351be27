// Fixtures of the program file and transfer tests of the conference window: a stand-in DSP
// editor that records what the window and the link thread ask of it and owns a transfer
// indicator, answers to the file dialogs, message boxes watched with the state of LinkLock,
// and the conversions between the test's file programs and the simulated device's.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "dialogs/CConnectIndicatorDlg.h"
#include "frame/LinkGlobals.h"
#include "link/DspEditorLink.h"
#include "link/SendProgress.h"
#include "model/DspChannelRecords.h"
#include "model/ProgramStore.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/CFileDialog.h"
#include "sim/DeviceState.h"
#include "tests/app/ProgramFileEncoding.h"
#include "tests/dialogs/IndicatorOwner.h"

namespace programtest {

using programfiles::Bytes;
using programfiles::FileProgram;

// The DSP editor as the conference window and the link thread see it: a window that owns a
// transfer indicator, with a record of every call.
class StandInEditor : public IndicatorOwner, public IDspEditor {
public:
    void create() { IndicatorOwner::create({.blinkMs = 10, .endPauseMs = 10}); }

    void RefreshAll() override { ++refreshAll; }
    void RefreshStatus() override {}
    void ShowTransfer(int mode, int range) override {
        transfers.emplace_back(mode, range);
        if (mode == 5) indicator.Show(range);
        if (mode == 0) indicator.Hide();
    }
    // Link thread.
    void SetProgress(int position) override {
        {
            std::lock_guard lock(m_mutex);
            m_positions.push_back(position);
        }
        indicator.SetProgress(position);
    }
    std::vector<int> positions() {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }

    int refreshAll = 0;
    std::vector<std::pair<int, int>> transfers;

private:
    std::mutex m_mutex;
    std::vector<int> m_positions;
};

// The status panel's bar as the link thread reaches it, with every position it was given.
class RecordingBar : public ISendProgress {
public:
    void attach() {
        m_bar = g_pSendProgress.load();
        SetSendProgress(this);
    }
    void detach() {
        if (g_pSendProgress.load() == this) SetSendProgress(m_bar);
    }
    void StoreProgress(int position) override {
        {
            std::lock_guard lock(m_mutex);
            m_positions.push_back(position);
        }
        if (m_bar) m_bar->StoreProgress(position);
    }
    std::vector<int> positions() {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }

private:
    ISendProgress* m_bar = nullptr;
    std::mutex m_mutex;
    std::vector<int> m_positions;
};

// Answers the file dialogs in turn (a path, or nullopt for Cancel) and keeps what they were
// asked; a dialog with no answer left is cancelled.
class FileDialogs {
public:
    void install() {
        m_old = SetFileDialogHandler([this](const FileDialogRequest& r, CString& path) {
            asked.push_back(r);
            if (answers.empty() || !answers.front()) {
                if (!answers.empty()) answers.pop_front();
                return IDCANCEL;
            }
            path = answers.front()->c_str();
            answers.pop_front();
            return IDOK;
        });
    }
    void uninstall() { SetFileDialogHandler(m_old); }
    void answer(const std::string& path) { answers.emplace_back(path); }
    void cancel() { answers.emplace_back(std::nullopt); }

    std::vector<FileDialogRequest> asked;
    std::deque<std::optional<std::string>> answers;

private:
    FileDialogHandler m_old;
};

// Every message box with whether LinkLock was free while it was up (tried from another thread,
// as a link thread would take it).
class BoxWatch {
public:
    void install() {
        SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            bool free = false;
            std::thread probe([&free] {
                if (LinkLock.mutex.try_lock()) {
                    free = true;
                    LinkLock.mutex.unlock();
                }
            });
            probe.join();
            texts.push_back(r.text.str());
            lockFree.push_back(free);
            return IDOK;
        });
    }
    void uninstall() { SetMessageBoxHandler(nullptr); }
    void clear() {
        texts.clear();
        lockFree.clear();
    }

    std::vector<std::string> texts;
    std::vector<bool> lockFree;
};

inline Bytes bytesOf(const std::uint8_t* p, std::size_t n) {
    return Bytes(p, p + n);
}

inline devsim::DeviceState::Program toDevice(const FileProgram& p) {
    devsim::DeviceState::Program out;
    std::copy(p.name(), p.name() + programfiles::kNameBytes, out.name.begin());
    for (int i = 0; i < programfiles::kChannels; ++i) {
        std::copy(p.input(i), p.input(i) + programfiles::kInputBytes, out.inputs[i].begin());
        std::copy(p.output(i), p.output(i) + programfiles::kOutputBytes, out.outputs[i].begin());
    }
    return out;
}

inline FileProgram fromDevice(const devsim::DeviceState::Program& p) {
    FileProgram out;
    auto at = out.bytes.begin();
    at = std::copy(p.name.begin(), p.name.end(), at);
    for (const auto& r : p.inputs) at = std::copy(r.begin(), r.end(), at);
    for (const auto& r : p.outputs) at = std::copy(r.begin(), r.end(), at);
    return out;
}

// The live state of the PC in file order: the current name and DspDeviceImage.
inline FileProgram livePcProgram() {
    FileProgram out;
    LinkLockGuard lock;
    auto at = out.bytes.begin();
    at = std::copy(ProgramStore.currentName, ProgramStore.currentName + kProgramNameSize, at);
    for (int i = 0; i < kDspInputCount; ++i)
        at = std::copy(DspDeviceImage.Input(i).data(),
                       DspDeviceImage.Input(i).data() + InputChannelRecord::kSize, at);
    for (int i = 0; i < kDspOutputCount; ++i)
        at = std::copy(DspDeviceImage.Output(i).data(),
                       DspDeviceImage.Output(i).data() + OutputChannelRecord::kSize, at);
    return out;
}

// Slot p - 1 of ProgramStore in file order.
inline FileProgram pcSlot(int p) {
    const ProgramSlot& slot = ProgramStore.slots[p - 1];
    FileProgram out;
    auto at = out.bytes.begin();
    at = std::copy(slot.name, slot.name + kProgramNameSize, at);
    for (const auto& r : slot.inputs) at = std::copy(r.data(), r.data() + r.size(), at);
    for (const auto& r : slot.outputs) at = std::copy(r.data(), r.data() + r.size(), at);
    return out;
}

}  // namespace programtest
