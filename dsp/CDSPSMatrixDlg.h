// The routing matrix (dialog 4700): one on/off button per (output, input) pair, one column per
// output and one row per input, and the button that opens the gain-matrix page. Routes are
// never linked; the model's setters mark the change for the change-sender.
#pragma once

#include <array>

#include "controls/CXPButton.h"
#include "dsp/CDspChildDlg.h"

class CDSPAudioData;

class CDSPSMatrixDlg : public CDspChildDlg {
public:
    static constexpr UINT IDC_GAIN_PAGE = 4701;
    static constexpr UINT IDC_FIRST_ROUTE = 4702;  // pair (o, i): 4702 + 8o + i

    CDSPSMatrixDlg();

    BOOL OnInitDialog() override;
    // Every route button from the model.
    void Refresh();
    // One click on the route button of (output, input): the route flips.
    void ToggleRoute(int output, int input);
    // Button 4701: the editor window shows the gain-matrix page.
    void OnGainPage();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CXPButton& RouteButton(int output, int input) {
        return m_routes[static_cast<std::size_t>(8 * output + input)];
    }

private:
    CDSPAudioData* m_model = nullptr;
    CXPButton m_gainPage;
    std::array<CXPButton, 64> m_routes;
};
