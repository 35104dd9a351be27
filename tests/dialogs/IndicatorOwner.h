// A plain window standing in for the owners of the transfer indicator (the DSP editor, the
// camera window), with its indicator: what the indicator needs of them is a window to disable
// while it shows.
#pragma once

#include <gtest/gtest.h>

#include "dialogs/CConnectIndicatorDlg.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/Styles.h"

class IndicatorOwner : public CDialog {
public:
    static constexpr UINT IDD = 62950;

    IndicatorOwner() : CDialog(IDD) {}

    // Creates and shows the window, then the indicator (hidden) with the given times.
    void create(const CConnectIndicatorDlg::Timing& timing) {
        RegisterDialogTemplate({.id = IDD,
                                .caption = "DSP",
                                .style = WS_POPUP | WS_CAPTION,
                                .cx = 640,
                                .cy = 400,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
        ASSERT_TRUE(Create(IDD));
        ShowWindow(SW_SHOW);
        ASSERT_TRUE(indicator.Create(CConnectIndicatorDlg::IDD, this));
        indicator.SetTiming(timing);
    }

    CConnectIndicatorDlg indicator{this};
};
