// The picture settings container and its five pages, headless in a host window: their
// pictures (picture_settings_<page>.png in the build tree), the initial state of every control
// against the lists written out here, the page buttons, the white-balance mode switch, the
// stacked panels, and controls that keep to themselves.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "camera/CVideoSettingsMainDlg.h"
#include "controls/CBitmapSlider.h"
#include "controls/CColorComboBox.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "model/TrafficLog.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/WindowImage.h"
#include "sim/CameraHidPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace {

using namespace ctltest;

// The id of a bare host dialog that exists for these tests. Its template is registered in
// SetUpTestSuite, before a host is created from it.
constexpr UINT IDD_HOST = 62910;
// The orange of a selected or hovered page button's caption. Pixels are compared with it exactly.
constexpr COLORREF kSelected = RGB(203, 96, 27);

// Expected lists: count, first, second and last text.
struct ListWant {
    int count;
    const char* first;
    const char* second;
    const char* last;
};
// Built once, on the first call, and handed out by reference. Lists with the same content share
// one entry value, such as the four white-balance mode lists.
const std::map<UINT, ListWant>& expectedLists() {
    static const ListWant wb{4, "Auto", "Manual", "VAR"};
    static const ListWant saturation{15, "60%", "70%", "200%"};
    static const ListWant drc{9, "OFF", "1", "8"};
    static const ListWant modes{5, "Auto", "Manual", "Bright"};
    static const ListWant flicker{3, "OFF", "50Hz", "60Hz"};
    static const ListWant shutter{17, "1/25", "1/30", "1/10000"};
    static const ListWant iris{13, "Close", "F11.0", "F1.8"};
    // There are 33 entries, as many as the pages have lists, and a list without one fails its
    // test. 8365 stands apart from the other exposure mode lists because its first item reads
    // "Bright" and not "Auto".
    static const std::map<UINT, ListWant> m = {
        {8149, wb},
        {8112, saturation},
        {8118, {3, "Low", "Middle", "High"}},
        {8151, wb},
        {8128, saturation},
        {8153, wb},
        {8135, saturation},
        {8155, wb},
        {8141, {47, "2400K", "2500K", "7000K"}},
        {8143, saturation},
        {8214, {5, "Default", "0.45", "0.63"}},
        {8216, drc},
        {8357, modes},
        {8309, flicker},
        {8315, drc},
        {8359, modes},
        {8321, shutter},
        {8323, iris},
        {8325, drc},
        {8361, modes},
        {8331, shutter},
        {8333, drc},
        {8363, modes},
        {8335, flicker},
        {8341, iris},
        {8343, drc},
        {8365, {5, "Bright", "Manual", "Bright"}},
        {8349, flicker},
        {8355, drc},
        {8402, {9, "OFF", "1", "Auto"}},
        {8404, {9, "OFF", "1", "8"}},
        {8406, {6, "OFF", "1", "5"}},
        {8502, {5, "Default", "Normal", "Soft"}},
    };
    return m;
}
// Each slider's id is followed by that of its number field and then by that of its spin: slider
// 8202, field 8203, spin 8204.
const UINT kSliders[] = {8104, 8108, 8114, 8120, 8124, 8130, 8137, 8145, 8202,
                         8206, 8210, 8367, 8311, 8317, 8327, 8337, 8345, 8351};
// The two-state buttons with the text each one starts with.
const std::pair<UINT, const char*> kToggles[] = {{8133, "adjust"}, {8218, "Color"}, {8220, "OFF"},
                                                 {8222, "OFF"},    {8224, "OFF"},   {8226, "OFF"},
                                                 {8304, "ON"},     {8307, "OFF"}};

// Reads the control's own visible style, not whether it can be seen on the screen. Controls on a
// hidden page therefore still count as shown, which lets the exposure panels be checked while the
// Color page is in front. Null counts as not shown.
bool shown(CWnd* w) {
    return w && (w->GetStyle() & WS_VISIBLE);
}

// GetWindowRect answers in screen coordinates, so the rectangle is turned into the parent's client
// coordinates. Expected positions then hold wherever the host window stands.
CRect rectIn(CWnd* parent, CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

// Returns the indices of the shown pages in rising order. Comparing the result with a one-element
// vector proves both that this page shows and that the other four do not.
std::vector<int> shownPages(CVideoSettingsMainDlg& panel) {
    std::vector<int> out;
    for (int k = 0; k < 5; ++k)
        if (shown(&panel.Page(k))) out.push_back(k);
    return out;
}

// A user's choice in a list: the box notifies its page as for a click on the item.
void choose(CColorComboBox* list, int index) {
    // The change goes through the Qt widget because that reports it, as a user's click would. Qt
    // reports changes only, so choosing the item that is already current tells the page nothing.
    static_cast<QComboBox*>(widgetOf(list))->setCurrentIndex(index);
    pump();
}

// Each test gets a fresh host with the settings container as its child, already shown and active.
class PictureSettingsTest : public ::testing::Test {
protected:
    // The template is registered once for the suite. Its size is in pixels, so the host really is
    // 600 by 300 and has room for the container, which ends at 25 + 538 = 563 and 20 + 255 = 275.
    static void SetUpTestSuite() {
        RegisterDialogTemplate({.id = IDD_HOST,
                                .caption = "host",
                                .style = WS_POPUP | WS_CAPTION,
                                .cx = 600,
                                .cy = 300,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
    }
    void SetUp() override {
        // The host comes first because it is the container's parent. A fatal failure in SetUp
        // keeps the test body from running on windows that do not exist.
        ASSERT_TRUE(host.Create(IDD_HOST));
        ASSERT_TRUE(panel.Create(CVideoSettingsMainDlg::IDD, &host));
        // As the camera window places it.
        panel.MoveWindow(25, 20, 538, 255);
        panel.ShowWindow(SW_SHOW);
        // The tests that type and press keys need the focus, which is given to controls of an
        // active window.
        showAndActivate(&host);
        pump();
    }

    // The member hides the free function of the same name, so the call needs the leading :: to
    // avoid calling itself.
    std::vector<int> shownPages() { return ::shownPages(panel); }
    std::vector<int> checkedButtons() {
        std::vector<int> out;
        for (int k = 0; k < 5; ++k)
            if (panel.PageButton(k).GetCheck()) out.push_back(k);
        return out;
    }
    // Panels of a page whose controls are shown (all of them, spins apart).
    std::vector<int> shownPanels(CVideoSettingsPage& page) {
        std::vector<int> out;
        for (int p = 0; p < page.PanelCount(); ++p) {
            int visible = 0, total = 0;
            for (UINT id : page.PanelControls(p)) {
                // A spin stays hidden even when its panel is shown, so counting it would make a
                // complete panel look half shown.
                if (page.Control<CNumSpin>(id)) continue;
                ++total;
                visible += shown(page.GetDlgItem(static_cast<int>(id)));
            }
            // Switching has to treat a panel as one block. A partly shown panel is reported here,
            // and is still listed so that the caller's comparison shows which one it was.
            EXPECT_TRUE(visible == 0 || visible == total) << "panel " << p << " half shown";
            if (visible) out.push_back(p);
        }
        return out;
    }

    // The host is declared before the container, so the child is destroyed before its parent.
    CDialog host{IDD_HOST};
    CVideoSettingsMainDlg panel;
};

TEST_F(PictureSettingsTest, PagesAndButtonsFollowThePageButtons) {
    CRect client;
    panel.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 538);
    // After creation the Color page shows, with no button checked and every caption black.
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    EXPECT_TRUE(checkedButtons().empty());
    const char* const captions[] = {"色彩", "图像", "曝光", "降噪", "风格"};
    for (int k = 0; k < 5; ++k) {
        CXPButton& b = panel.PageButton(k);
        EXPECT_EQ(b.GetWindowText(), CString(captions[k]));
        CRect r = rectIn(&panel, &b);
        EXPECT_EQ(r.Size(), CSize(80, 30));
        EXPECT_EQ(r.top, rectIn(&panel, &panel.PageButton(0)).top);
        // The five pages lie on top of each other in one rectangle of 440 by 220 (50 to 490, 33 to
        // 253). That is why showing one must hide the one before it.
        EXPECT_EQ(rectIn(&panel, &panel.Page(k)), CRect(50, 33, 490, 253));
    }

    const char* const names[] = {"color", "image", "exposure", "denoise", "style"};
    for (int k = 0; k < 5; ++k) {
        click(&panel.PageButton(k));
        pump();
        // The whole list is compared, so a page left showing under the new one would fail here
        // too.
        EXPECT_EQ(shownPages(), std::vector<int>{k});
        EXPECT_EQ(checkedButtons(), std::vector<int>{k});
        const std::string file =
            std::string(ZQ_TEST_OUTPUT_DIR "/picture_settings_") + names[k] + ".png";
        EXPECT_TRUE(RenderWindowToPng(&panel, file.c_str()));
    }
    // Again the page shown: it stays checked and shown.
    click(&panel.PageButton(4));
    pump();
    EXPECT_EQ(checkedButtons(), std::vector<int>{4});
    EXPECT_EQ(shownPages(), std::vector<int>{4});
    // Pages that do not exist change nothing.
    click(&panel.PageButton(2));
    // The pages are numbered 0 to 4, and these are the nearest numbers outside at either end.
    panel.ShowPage(5);
    panel.ShowPage(-1);
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    EXPECT_EQ(checkedButtons(), std::vector<int>{2});
    // A hidden container keeps the page shown last.
    panel.ShowWindow(SW_HIDE);
    panel.ShowWindow(SW_SHOW);
    EXPECT_EQ(shownPages(), std::vector<int>{2});
}

TEST_F(PictureSettingsTest, TheFrameAndTheSelectedCaptionAreDrawn) {
    click(&panel.PageButton(1));
    pump();
    const QImage img = widgetOf(&panel)->grab().toImage();
    ASSERT_EQ(img.width(), 538);
    // In a picture of 538 by 255 the last column is 537 and the last row 254. The points lie on
    // the outermost line or one pixel inside it, on all four sides.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 100), QPoint(300, 1), QPoint(300, 254),
                     QPoint(537, 100), QPoint(536, 3), QPoint(536, 200)})
        EXPECT_EQ(pixel(img, p.x(), p.y()), RGB(0, 0, 0)) << p.x() << "," << p.y();
    // The pages begin at x = 50, so a point at x = 20 shows the container's own background.
    EXPECT_NE(pixel(img, 20, 200), RGB(0, 0, 0));  // the background inside the frame
    // The selected button's caption is orange, another's black.
    auto hasColour = [&](CXPButton& b, COLORREF c) {
        const QImage face = widgetOf(&b)->grab().toImage();
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (pixel(face, x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(hasColour(panel.PageButton(1), kSelected));
    EXPECT_FALSE(hasColour(panel.PageButton(0), kSelected));
    // Under the mouse any button's caption is orange; leaving restores black, and the selected
    // button stays orange.
    for (int k : {3, 1}) {
        move(&panel.PageButton(k), QPoint(40, 15));
        pump();
        EXPECT_TRUE(hasColour(panel.PageButton(k), kSelected)) << k;
        // The leave message is sent by hand, so the end of the hover does not depend on where the
        // next mouse move goes.
        panel.PageButton(k).SendMessage(WM_MOUSELEAVE);
        pump();
    }
    EXPECT_FALSE(hasColour(panel.PageButton(3), kSelected));
    EXPECT_TRUE(hasColour(panel.PageButton(1), kSelected));
}

TEST_F(PictureSettingsTest, EveryControlStartsFromItsDefaults) {
    // The checks below run only for controls of the matching type, so a page that lost its
    // controls would pass them unseen. The counts, compared after the loop, rule that out.
    int labels = 0, lists = 0, sliders = 0, toggles = 0;
    for (int k = 0; k < 5; ++k) {
        CVideoSettingsPage& page = panel.Page(k);
        CRect client;
        page.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(440, 220));
        for (int p = 0; p < page.PanelCount(); ++p) {
            for (UINT id : page.PanelControls(p)) {
                SCOPED_TRACE(id);
                CWnd* w = page.GetDlgItem(static_cast<int>(id));
                ASSERT_NE(w, nullptr);
                // Stacked or not, every control lies inside the visible page.
                const CRect r = rectIn(&page, w);
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_LE(r.right, 440);
                EXPECT_LE(r.bottom, 220);
                // Control<T> gives null when the control is of another type, so a control goes
                // through the branch for its own kind and skips the rest.
                if (page.Control<CStaticTrans>(id)) ++labels;
                if (auto* list = page.Control<CColorComboBox>(id)) {
                    ++lists;
                    const auto it = expectedLists().find(id);
                    // Fatal, because the lines below read the entry that was found.
                    ASSERT_NE(it, expectedLists().end());
                    EXPECT_EQ(list->GetCount(), it->second.count);
                    EXPECT_EQ(list->GetLBText(0), CString(it->second.first));
                    EXPECT_EQ(list->GetLBText(1), CString(it->second.second));
                    EXPECT_EQ(list->GetLBText(list->GetCount() - 1), CString(it->second.last));
                    EXPECT_EQ(list->GetCurSel(), 0);
                }
                if (auto* slider = page.Control<CBitmapSlider>(id)) {
                    ++sliders;
                    // The slider stands at 50 while the field beside it reads "-24.0": each has
                    // its own default, and neither is worked out from the other.
                    EXPECT_EQ(slider->GetPos(), 50);
                    EXPECT_EQ(rectIn(&page, slider).Size(), CSize(170, 23));
                    EXPECT_EQ(page.GetDlgItem(static_cast<int>(id) + 1)->GetWindowText(),
                              CString("-24.0"));
                    // A missing spin must end the test here, since its range is read just below.
                    auto* spin = page.Control<CNumSpin>(id + 2);
                    ASSERT_NE(spin, nullptr);
                    EXPECT_FALSE(shown(spin));
                    int lower = 0, upper = 0;
                    spin->GetRange(lower, upper);
                    EXPECT_EQ(upper, 180);
                }
                if (auto* b = page.Control<CXPButton>(id)) {
                    ++toggles;
                    EXPECT_EQ(b->GetCheck(), 0);
                    EXPECT_EQ(rectIn(&page, b).Size(), CSize(60, 25));
                }
            }
        }
    }
    EXPECT_EQ(labels, 58);
    EXPECT_EQ(lists, 33);
    EXPECT_EQ(sliders, 18);
    EXPECT_EQ(toggles, 8);
    for (const auto& t : kToggles) {
        CWnd* b = nullptr;
        // The table does not say which page a button is on, so the pages are searched in turn and
        // the loop stops at the first hit.
        for (int k = 0; k < 5 && !b; ++k) b = panel.Page(k).GetDlgItem(static_cast<int>(t.first));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWindowText(), CString(t.second));
    }
    // The count above shows how many sliders there are, and this loop shows which. With 18 in all
    // and the 18 listed ids found, there can be no other.
    for (UINT id : kSliders) {
        bool found = false;
        for (int k = 0; k < 5; ++k) found = found || panel.Page(k).Control<CBitmapSlider>(id);
        EXPECT_TRUE(found) << id;
    }
    EXPECT_EQ(panel.Page(3).GetDlgItem(8405)->GetWindowText(), CString("Dynamic Hot Pixel"));

    // Color: mode 0, the Auto panel. Exposure: the Bright panel, its list reading "Bright".
    EXPECT_EQ(panel.ColorPage().m_nWbMode, 0);
    EXPECT_EQ(shownPanels(panel.ColorPage()), std::vector<int>{0});
    EXPECT_EQ(shownPanels(panel.ExposurePage()), std::vector<int>{4});
    EXPECT_EQ(panel.ExposurePage().Control<CColorComboBox>(8365)->GetLBText(0), CString("Bright"));
}

TEST_F(PictureSettingsTest, ThePanelsOfAPageShareTheModeLabelsPlace) {
    // The position is taken within the page, so it can be compared for panels that are hidden as
    // well as for the one shown.
    auto place = [](CVideoSettingsPage& page, UINT id) {
        return rectIn(&page, page.GetDlgItem(static_cast<int>(id))).TopLeft();
    };
    CVideoSettingsPage& color = panel.ColorPage();
    // Each stacked panel has a mode label of its own, and these must lie exactly where the Auto
    // panel's does, so that the label does not jump when the mode changes.
    for (UINT label : {8150u, 8152u, 8154u}) EXPECT_EQ(place(color, label), place(color, 8148));
    CVideoSettingsPage& exposure = panel.ExposurePage();
    for (UINT label : {8358u, 8360u, 8362u, 8364u})
        EXPECT_EQ(place(exposure, label), place(exposure, 8356));
    // Each panel moved as one block: its list sits beside its label as the Auto panel's does
    // (to a pixel of rounding of the template's dialog units).
    auto near = [](CPoint a, CPoint b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    };
    // Compares the offsets from label to list, not the positions themselves, so the check holds
    // wherever the block was moved to.
    EXPECT_TRUE(near(place(exposure, 8365) - place(exposure, 8364),
                     place(exposure, 8357) - place(exposure, 8356)));
    EXPECT_TRUE(
        near(place(color, 8153) - place(color, 8152), place(color, 8149) - place(color, 8148)));
    // The right edge of a CRect lies just outside it, so a button that starts at that x touches
    // the list without covering it.
    EXPECT_GE(place(color, 8133).x, rectIn(&color, color.GetDlgItem(8153)).right);
}

TEST_F(PictureSettingsTest, AWhiteBalanceModeShowsItsPanelAndKeepsTheListsEqual) {
    CVideoSettingsColorDlg& color = panel.ColorPage();
    const UINT lists[] = {8149, 8151, 8153, 8155};
    // Each of the four panels has its own copy of the mode list. A choice made in one has to reach
    // the others, or the panel that comes up would show a different mode from the one chosen.
    auto selections = [&] {
        std::vector<int> out;
        for (UINT id : lists) out.push_back(color.Control<CColorComboBox>(id)->GetCurSel());
        return out;
    };
    choose(color.Control<CColorComboBox>(8149), 2);  // "OnePush" in the Auto panel
    EXPECT_EQ(color.m_nWbMode, 2);
    // With parentheses this is four elements of value 2. Braces would make a vector of the two
    // numbers 4 and 2.
    EXPECT_EQ(selections(), std::vector<int>(4, 2));
    EXPECT_EQ(shownPanels(color), std::vector<int>{2});
    EXPECT_FALSE(shown(color.GetDlgItem(8139)));  // the OnePush Hue spin
    EXPECT_TRUE(shown(color.GetDlgItem(8133)));   // "adjust"
    RenderWindowToPng(&panel, ZQ_TEST_OUTPUT_DIR "/picture_settings_color_onepush.png");

    // The next choice is made in the list of the panel now shown, as a user would have to make it,
    // so each panel's list is tested as the source of a change.
    choose(color.Control<CColorComboBox>(8153), 3);  // "VAR" in the OnePush panel
    EXPECT_EQ(selections(), std::vector<int>(4, 3));
    EXPECT_EQ(shownPanels(color), std::vector<int>{3});
    choose(color.Control<CColorComboBox>(8155), 1);
    EXPECT_EQ(shownPanels(color), std::vector<int>{1});
    // A switch that simply showed all the controls of a panel would bring the spins up with them,
    // so they are checked again after several switches.
    for (UINT spin : {8106u, 8110u, 8116u, 8122u, 8126u, 8132u, 8139u, 8147u})
        EXPECT_FALSE(shown(color.GetDlgItem(static_cast<int>(spin))));

    // The mode already current changes nothing, nor does a mode that does not exist.
    color.ShowWbPanel(4);
    color.ShowWbPanel(-1);
    EXPECT_EQ(shownPanels(color), std::vector<int>{1});
    // The notification is sent by hand because list 8151 already stands at item 1, and choosing
    // that item again through the widget would report nothing.
    color.SendMessage(WM_COMMAND, MAKEWPARAM(8151, CBN_SELCHANGE));
    EXPECT_EQ(shownPanels(color), std::vector<int>{1});
    EXPECT_EQ(color.m_nWbMode, 1);
}

TEST_F(PictureSettingsTest, ExposureModesAndOtherControlsSwitchNothing) {
    CVideoSettingsExposureDlg& exposure = panel.ExposurePage();
    // Unlike the white-balance lists, the exposure mode lists do not follow each other: 8357 stays
    // at item 0, and the panel shown stays the one numbered 4.
    choose(exposure.Control<CColorComboBox>(8365), 1);
    EXPECT_EQ(exposure.Control<CColorComboBox>(8365)->GetCurSel(), 1);
    EXPECT_EQ(exposure.Control<CColorComboBox>(8357)->GetCurSel(), 0);
    EXPECT_EQ(shownPanels(exposure), std::vector<int>{4});

    // The Image page has to be in front before its slider and fields can take the focus and the
    // keys.
    click(&panel.PageButton(1));
    pump();
    CVideoSettingsPage& image = panel.Page(1);
    // A slider and its field are not linked, either way.
    auto* slider = image.Control<CBitmapSlider>(8202);
    auto* field = image.Control<CNumEdit>(8203);
    slider->SetFocus();
    key(slider, Qt::Key_Right);
    // End takes the slider to its upper limit of 100, and the field beside it must stay at its
    // default.
    key(slider, Qt::Key_End);
    pump();
    EXPECT_EQ(slider->GetPos(), 100);
    EXPECT_EQ(field->GetWindowText(), CString("-24.0"));
    // 50 and -30 are brought back to the field's limits, 12.0 and -24.0. 1.3 becomes 1.4, which
    // fits steps of 0.2 counted from -24.0: it lies halfway between 1.2 and 1.4 and goes up.
    const std::pair<const char*, const char*> typed[] = {
        {"50", "12.0"}, {"-30", "-24.0"}, {"1.3", "1.4"}};
    for (const auto& t : typed) {
        field->SetFocus();
        field->SetSel(0, -1);
        type(field, t.first);
        image.Control<CNumEdit>(8207)->SetFocus();  // leaving the field commits it
        pump();
        EXPECT_EQ(field->GetWindowText(), CString(t.second)) << t.first;
    }
    // The other direction: three committed entries in the field have not moved the slider from
    // 100.
    EXPECT_EQ(slider->GetPos(), 100);
    // A two-state button keeps its face and its text.
    auto* bw = image.Control<CXPButton>(8218);
    click(bw);
    pump();
    EXPECT_EQ(bw->GetCheck(), 0);
    EXPECT_EQ(bw->GetWindowText(), CString("Color"));
    // Hidden pages keep their values.
    click(&panel.PageButton(2));
    click(&panel.PageButton(1));
    pump();
    EXPECT_EQ(field->GetWindowText(), CString("1.4"));
    EXPECT_EQ(exposure.Control<CColorComboBox>(8365)->GetCurSel(), 1);
}

}  // namespace

namespace {

// Names, sizes and times of the files in a folder.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> listing(
    const std::string& folder) {
    // Keyed by path, so two listings compare equal whatever order the folder is walked in.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        // Size and time are both kept, so a file rewritten with content of the same length still
        // shows up as changed.
        if (e.is_regular_file()) out[e.path().string()] = {e.file_size(), e.last_write_time()};
    }
    return out;
}

// Every page of the camera window's picture settings used, with the HID link open: nothing goes
// to the device, the database, the tables or any file.
using PictureSettingsInTheCameraWindow = camwin_test::CameraWindowFixture;

TEST_F(PictureSettingsInTheCameraWindow, TheSecondPageButtonsSwitchTheAreaAndNothingLeaves) {
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device(UsbVendorId, kUsbProductId);
    backend.Add(&device);
    CZQ4760Dlg window(objects);
    camwin_test::runWindow(window, [&] {
        ConnectOverHid(window);
        const auto tableBefore = MicConfigTable;
        CVideoSettingsMainDlg& panel = window.PictureSettings();
        EXPECT_FALSE(shown(&panel));
        EXPECT_EQ(rectIn(&window, &panel), CRect(25, 495, 25 + 538, 495 + 255));
        // Opening the window and connecting may already have sent frames, so the count is taken
        // here and compared for equality at the end.
        const size_t framesBefore = device.core().frames().size();
        // The traffic log of this window, from here on, where the listing sees it.
        SetTrafficLogPath(CString((folder / "traffic.log").c_str()));
        const auto filesBefore = listing(folder.path());
        const auto selection = CurrentMicSelection;

        click(window.GetDlgItem(IDC_CAM_PAGE_PICTURE2));
        pump();
        EXPECT_TRUE(panel.IsWindowVisible());
        EXPECT_TRUE(RenderWindowToPng(&window, ZQ_TEST_OUTPUT_DIR "/camera_window_picture.png"));
        for (int k = 0; k < 5; ++k) {
            click(&panel.PageButton(k));
            pump();
            CVideoSettingsPage& page = panel.Page(k);
            for (int p = 0; p < page.PanelCount(); ++p) {
                for (UINT id : page.PanelControls(p)) {
                    // The last item is a change from the first one that the lists start with.
                    // Lists, sliders and fields are used in hidden panels too, so no stacked panel
                    // is passed over.
                    if (auto* list = page.Control<CColorComboBox>(id))
                        choose(list, list->GetCount() - 1);
                    if (auto* slider = page.Control<CBitmapSlider>(id)) {
                        slider->SetFocus();
                        // Home moves the slider away from its starting position of 50.
                        key(slider, Qt::Key_Home);
                    }
                    if (auto* field = page.Control<CNumEdit>(id)) {
                        field->SetFocus();
                        field->SetSel(0, -1);
                        type(field, "3.0");
                        key(field, Qt::Key_Return);
                    }
                    // A user cannot click a button in a hidden panel, so those are left alone.
                    if (auto* button = page.Control<CXPButton>(id); button && shown(button))
                        click(button);
                }
            }
        }
        pump();
        // The link gets its ticks before anything is counted. A command that had been queued by
        // one of the controls would go out now and show as a frame.
        Drain(window, kHidLinkTimer);
        EXPECT_EQ(command.Count(), 0);
        EXPECT_EQ(device.core().frames().size(), framesBefore);
        EXPECT_EQ(MicConfigTable, tableBefore);
        EXPECT_EQ(CurrentMicSelection, selection);
        EXPECT_EQ(listing(folder.path()), filesBefore);
        EXPECT_TRUE(MessageBoxLog::Take().empty());
        EXPECT_TRUE(window.IsWindowVisible());  // Enter in the fields closed nothing

        // The area is hidden by the matrix button and brought back by the other picture button, so
        // both buttons are shown to lead to the same container.
        click(window.GetDlgItem(IDC_CAM_PAGE_MATRIX));
        pump();
        EXPECT_FALSE(shown(&panel));
        click(window.GetDlgItem(IDC_CAM_PAGE_PICTURE));
        pump();
        EXPECT_TRUE(shown(&panel));
        EXPECT_EQ(shownPages(panel), std::vector<int>{4});  // the page shown last
    });
}

}  // namespace
