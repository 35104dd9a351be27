// The connection dialog: what each way out leaves in the link globals, the default pick and a
// clicked pick, the serial ports, and a search against the simulated discovery responder on
// loopback (rendered to connect_dialog.png in the build tree).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "dialogs/CConnectDlg.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/NetSearch.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/WindowImage.h"
#include "sim/DiscoveryResponder.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace {

using namespace ctltest;

// The link globals the dialog may write, as one comparable value.
struct LinkGlobals {
    // Braced values such as the `want` ones below fill these members in declaration order, so a
    // new or moved member means changing Read() and each such list. The port comes last, after the
    // serial name: {3, tcp, wifi, camera wifi, "", 5000}.
    int cameraLinkType;
    std::string tcpIp, wifiIp, cameraWifiIp, serialPortName;
    int wifiPort;

    // Copies the globals one after the other into plain values, so a snapshot taken before a
    // dialog runs stays unchanged while the dialog writes the globals.
    static LinkGlobals Read() {
        return {CameraLinkType.load(), TcpIp.str(),          WifiIp.str(),
                CameraWifiIp.str(),    SerialPortName.str(), WifiPort.load()};
    }
    // Compares member by member, so a test on one global also fails when the dialog touches
    // another.
    bool operator==(const LinkGlobals&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkGlobals. Without it a failed comparison would not print the values by name.
void PrintTo(const LinkGlobals& g, std::ostream* os) {
    *os << "{camera " << g.cameraLinkType << ", tcp " << g.tcpIp << ", wifi " << g.wifiIp
        << ", camera wifi " << g.cameraWifiIp << ":" << g.wifiPort << ", port text '"
        << g.serialPortName << "'}";
}

// Appends one entry the way a finished search would leave it. It does not clear the list, so the
// order of calls is the row order the tests count on.
void addResult(const char* ip, const char* name) {
    auto entry = std::make_unique<Public_NetIP_Data>();
    entry->ip = ip;
    // At most 12 bytes are copied, and no terminator with them. "  KVR-DV1.01" is exactly 12
    // characters and fills all of them; "KVR-DV1.00" has 10 and leaves the rest as make_unique
    // made it.
    std::memcpy(entry->data, name, std::min<size_t>(std::strlen(name), 12));
    NetSearchResults.push_back(std::move(entry));
}

// Pumps after the click, so a test can look at the result on its next line. The control has to
// exist, so this is called from inside the runModal callbacks.
void clickItem(CWnd* dlg, UINT id) {
    click(dlg->GetDlgItem(static_cast<int>(id)));
    pump();
}

// A click on a row of the device list, or on the list's empty space below the rows.
void clickRow(CListCtrl* list, int item) {
    // The cast is unchecked: it holds only while the list control is built on a
    // QAbstractScrollArea. Such an area gets its mouse input through its viewport, hence the click
    // goes there and not to the area itself.
    auto* area = static_cast<QAbstractScrollArea*>(widgetOf(list));
    QPoint at;
    if (item >= 0) {
        CRect r;
        list->GetSubItemRect(item, 0, LVIR_BOUNDS, r);
        // The item rectangle is taken as relative to the whole control, frame and header included,
        // so its centre is mapped into viewport coordinates before the click.
        at = area->viewport()->mapFrom(area, QPoint(r.CenterPoint().x, r.CenterPoint().y));
    } else {
        // Five pixels above the lower edge is empty only while the rows do not fill the list; the
        // tests here list four at most.
        at = QPoint(area->viewport()->width() / 2, area->viewport()->height() - 5);
    }
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, at);
    pump();
}

CListCtrl* deviceList(CWnd* dlg) {
    return static_cast<CListCtrl*>(dlg->GetDlgItem(IDC_CONNECT_NET_LIST));
}

// The link globals and the dialog's search options and port enumerator are shared by the whole
// process, so each test starts by giving them known values.
class ConnectDlgTest : public ::testing::Test {
protected:
    // The tests that loop over cases call this again for each case, so it must set everything from
    // scratch and not rely on a TearDown in between.
    void SetUp() override {
        NetSearchResults.clear();
        CameraLinkType = 0;
        TcpIp = "192.168.1.100";
        WifiIp = "192.168.1.100";
        CameraWifiIp = "192.168.0.88";
        WifiPort = 5000;
        // Not empty on purpose: a way out that clears the serial name shows up as "USB" turning
        // into "".
        SerialPortName = "USB";
        CConnectDlg::SetSearchOptions(std::nullopt);
        // An empty enumeration keeps the real ports of the machine out of the tests.
        CConnectDlg::SetPortEnumerator([] { return std::vector<SerialPortInfo>{}; });
    }
    void TearDown() override {
        NetSearchResults.clear();
        CConnectDlg::SetSearchOptions(std::nullopt);
        // The enumerators of the serial port test capture a local lambda by reference, so they
        // must not stay installed once that test has ended.
        CConnectDlg::SetPortEnumerator(nullptr);
    }
};

TEST_F(ConnectDlgTest, UsbConnectSetsTheCameraLinkOnly) {
    CameraLinkType = 4;
    // The expected value is the present state with one member changed, which also demands that the
    // serial name stays "USB" here, unlike after a WiFi or network connect.
    LinkGlobals want = LinkGlobals::Read();
    want.cameraLinkType = 1;
    CConnectDlg dlg;
    EXPECT_EQ(runModal(dlg, [&] { clickItem(&dlg, IDC_CONNECT_USB_OK); }), IDOK);
    EXPECT_EQ(dlg.m_nLinkType, 1);
    EXPECT_EQ(LinkGlobals::Read(), want);
}

TEST_F(ConnectDlgTest, WifiConnectTakesTheAddressShownOrTyped) {
    struct Case {
        const char* name;
        const char* typed;  // null: the field left as it opened
        const char* want;
    };
    const Case cases[] = {
        {"untouched field", nullptr, "192.168.1.95"},
        {"typed address", "10.0.0.7", "10.0.0.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Differs from the 5000 that SetUp puts there, so finding 5000 afterwards proves that the
        // dialog wrote the port.
        WifiPort = 1234;
        CConnectDlg dlg;
        CString shown;
        const INT_PTR result = runModal(dlg, [&] {
            CWnd* field = dlg.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS);
            // Read before anything is typed and kept outside the callback, because the field
            // belongs to the open dialog.
            shown = field->GetWindowText();
            if (c.typed) field->SetWindowText(c.typed);
            clickItem(&dlg, IDC_CONNECT_WIFI_OK);
        });
        EXPECT_EQ(shown, "192.168.1.95");
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nLinkType, 3);
        // The address goes into both WiFi globals, the serial name is emptied and the port becomes
        // 5000, while TcpIp keeps its value.
        const LinkGlobals want{3, "192.168.1.100", c.want, c.want, "", 5000};
        EXPECT_EQ(LinkGlobals::Read(), want);
    }
}

// With no search results there is nothing to pick by default, yet the dialog still ends with IDOK.
// A caller therefore has to look at m_nLinkType, where 0 means no link, and not at the result
// alone.
TEST_F(ConnectDlgTest, NetworkConnectWithoutAPickChoosesNoLink) {
    CameraLinkType = 3;
    const LinkGlobals before = LinkGlobals::Read();
    CConnectDlg dlg;
    EXPECT_EQ(runModal(dlg, [&] { clickItem(&dlg, IDC_CONNECT_NET_OK); }), IDOK);
    EXPECT_EQ(dlg.m_nPickIndex, -1);
    EXPECT_EQ(dlg.m_nLinkType, 0);
    EXPECT_EQ(LinkGlobals::Read(), before);
}

// The list is filled from the last search when the dialog opens; Connect without a click
// picks the entry whose address is the last pick, else the first; a click picks its row, and
// a click on empty space keeps the pick.
TEST_F(ConnectDlgTest, NetworkConnectPicksTheLastAddressTheFirstOrTheClickedRow) {
    struct Case {
        const char* name;
        const char* lastIp;
        std::vector<int> clicks;  // rows clicked before Connect; -1 the empty space
        int wantPick;
    };
    const Case cases[] = {
        {"last pick listed again", "10.0.0.3", {}, 2},
        {"last pick gone", "10.0.0.9", {}, 0},
        {"last pick listed twice", "10.0.0.2", {}, 1},
        {"a clicked row", "10.0.0.9", {3}, 3},
        {"empty space keeps the pick", "10.0.0.3", {-1}, 2},
        {"empty space after a click", "10.0.0.9", {1, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the result list of the previous case; otherwise the four entries below would be
        // added to the old ones and the row numbers would be wrong.
        SetUp();
        addResult("10.0.0.1", "KVR-DV1.00");
        addResult("10.0.0.2", "KVR-DV1.00");
        // The two leading spaces must be gone in the list, as the name read from row 2 shows.
        addResult("10.0.0.3", "  KVR-DV1.01");
        addResult("10.0.0.2", "KVR-DV1.02");
        TcpIp = c.lastIp;
        // Unlike the link type 4 that the dialog reports, so the comparison at the end shows that
        // a network connect leaves CameraLinkType alone.
        CameraLinkType = 1;
        CConnectDlg dlg;
        int listed = 0;
        CString name;
        const INT_PTR result = runModal(dlg, [&] {
            CListCtrl* list = deviceList(&dlg);
            listed = list->GetItemCount();
            name = list->GetItemText(2, 1);
            // Has to come before the clicks, which may select a row.
            EXPECT_EQ(list->GetSelectedCount(), 0u);  // the default pick is not highlighted
            for (int row : c.clicks) clickRow(list, row);
            clickItem(&dlg, IDC_CONNECT_NET_OK);
        });
        EXPECT_EQ(listed, 4);
        EXPECT_EQ(name, "KVR-DV1.01");
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nPickIndex, c.wantPick);
        EXPECT_EQ(dlg.m_nLinkType, 4);
        // The expected address is looked up in the results after the dialog has closed, which
        // relies on the dialog keeping their order. For the clicks {1, -1} the pick stays at row
        // 1, so TcpIp becomes 10.0.0.2.
        const LinkGlobals want{1,
                               NetSearchResults[static_cast<size_t>(c.wantPick)]->ip.str(),
                               "192.168.1.100",
                               "192.168.0.88",
                               "",
                               5000};
        EXPECT_EQ(LinkGlobals::Read(), want);
    }
}

TEST_F(ConnectDlgTest, EveryCancelPathChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(CConnectDlg&)> leave;
    };
    const Case cases[] = {
        {"USB cancel", [](CConnectDlg& d) { clickItem(&d, IDC_CONNECT_USB_CANCEL); }},
        {"network cancel", [](CConnectDlg& d) { clickItem(&d, IDC_CONNECT_NET_CANCEL); }},
        {"WiFi cancel", [](CConnectDlg& d) { clickItem(&d, IDC_CONNECT_WIFI_CANCEL); }},
        {"Escape",
         [](CConnectDlg& d) { key(d.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS), Qt::Key_Escape); }},
        {"close box", [](CConnectDlg& d) { widgetOf(&d)->window()->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        addResult("10.0.0.1", "KVR-DV1.00");
        addResult("10.0.0.2", "KVR-DV1.00");
        CameraLinkType = 4;
        const LinkGlobals before = LinkGlobals::Read();
        CConnectDlg dlg;
        const INT_PTR result = runModal(dlg, [&] {
            // Touch everything a Connect would take, then leave.
            dlg.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS)->SetWindowText("10.9.9.9");
            clickRow(deviceList(&dlg), 1);
            c.leave(dlg);
            pump();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_nLinkType, 0);
        EXPECT_EQ(LinkGlobals::Read(), before);
    }
}

TEST_F(ConnectDlgTest, EnterOutsideAButtonEndsNothing) {
    CConnectDlg dlg;
    bool stillOpen = false;
    const INT_PTR result = runModal(dlg, [&] {
        CWnd* field = dlg.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS);
        field->SetFocus();
        key(field, Qt::Key_Return);
        // The list has no rows in this test, so the click lands on empty space and Enter is then
        // sent to a list without a pick.
        clickRow(deviceList(&dlg), -1);
        key(deviceList(&dlg), Qt::Key_Return);
        pump();
        // Taken before the cancel below. The final IDCANCEL alone would not prove the point, since
        // an Enter that cancelled the dialog would give the same result.
        stillOpen = dlg.IsWindowVisible() != FALSE;
        clickItem(&dlg, IDC_CONNECT_USB_CANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ConnectDlgTest, SerialPortsAreFoundButNeverOffered) {
    const auto port = [](const char* name, const char* friendly, bool usb) {
        SerialPortInfo p;
        p.name = name;
        p.friendlyName = friendly;
        p.isUsb = usb;
        return p;
    };
    struct Case {
        const char* name;
        std::function<std::vector<SerialPortInfo>()> enumerate;
        std::vector<std::string> wantPorts;
        const char* wantDefault;
    };
    const Case cases[] = {
        {"none", [] { return std::vector<SerialPortInfo>{}; }, {}, "NULL"},
        {"the last USB port is the default",
         [&] {
             // The USB ports stand between two others, so the expected ttyUSB1 is neither the
             // first nor the last entry, nor the first USB one.
             return std::vector<SerialPortInfo>{
                 port("ttyS0", "Serial port (ttyS0)", false),
                 port("ttyUSB0", "FT232R USB UART (ttyUSB0)", true),
                 port("ttyUSB1", "CP2102 (ttyUSB1)", true),
                 port("ttyS1", "Serial port (ttyS1)", false),
             };
         },
         {"ttyS0", "ttyUSB0", "ttyUSB1", "ttyS1"},
         "ttyUSB1"},
        {"no parentheses: the plain name; empty names left out",
         [&] {
             // "Modem" has no name in parentheses, so the port is listed by its plain name
             // ttyACM0; the entry with both texts empty is dropped.
             return std::vector<SerialPortInfo>{port("ttyACM0", "Modem", true),
                                                port("", "", false)};
         },
         {"ttyACM0"},
         "ttyACM0"},
        {"no USB port",
         [&] { return std::vector<SerialPortInfo>{port("ttyS0", "", false)}; },
         {"ttyS0"},
         "NULL"},
        {"a failing enumeration lists nothing",
         []() -> std::vector<SerialPortInfo> { throw std::runtime_error("enumeration failed"); },
         {},
         "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConnectDlg::SetPortEnumerator(c.enumerate);
        CConnectDlg dlg;
        // Both start with values that fail the checks below, so a callback that did not run cannot
        // pass as a good result.
        int listed = -1;
        bool serialShown = true;
        runModal(dlg, [&] {
            listed = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CONNECT_SERIAL_PORTS))->GetCount();
            serialShown = false;
            // Walks the ids from the group box to the last serial control. They have to be
            // consecutive and each needs a control, because the pointer is used without a check.
            for (UINT id = IDC_CONNECT_SERIAL_GROUP; id <= IDC_CONNECT_SERIAL_IDS; ++id)
                serialShown |= dlg.GetDlgItem(static_cast<int>(id))->IsWindowVisible() != FALSE;
            serialShown |= dlg.GetDlgItem(IDC_CONNECT_PROGRESS)->IsWindowVisible() != FALSE;
            clickItem(&dlg, IDC_CONNECT_USB_CANCEL);
        });
        std::vector<std::string> ports;
        for (const CString& p : dlg.m_astrPorts) ports.push_back(p.str());
        EXPECT_EQ(ports, c.wantPorts);
        EXPECT_EQ(listed, static_cast<int>(c.wantPorts.size()));
        // Without a USB port the default is the text "NULL", not an empty string.
        EXPECT_EQ(dlg.GetPortName(), c.wantDefault);
        EXPECT_FALSE(serialShown);
    }
}

// Search finds the simulated device on loopback (address and port from the environment, as
// the programs take them), lists it, and Connect picks it.
TEST_F(ConnectDlgTest, SearchListsTheSimulatedDeviceAndConnectPicksIt) {
    devsim::DiscoveryResponder responder;
    // Twelve zero bytes, of which the model name fills the first ten without its terminator; the
    // last two stay zero.
    devsim::DiscoveryResponder::Datagram name(12, 0);
    const char model[] = "KVR-DV1.00";
    std::copy(model, model + sizeof model - 1, name.begin());
    responder.addDevice({name});
    std::string error;
    ASSERT_TRUE(responder.start(&error)) << error;

    ::setenv("ZQ4760_DISCOVERY_ADDR", "127.0.0.1", 1);
    ::setenv("ZQ4760_DISCOVERY_PORT", std::to_string(responder.port()).c_str(), 1);
    // Must be called between setting and unsetting the variables, since the address and port are
    // taken from them here. They are unset right after so that later tests do not see them.
    NetSearchOptions options = DefaultNetSearchOptions();
    ::unsetenv("ZQ4760_DISCOVERY_ADDR");
    ::unsetenv("ZQ4760_DISCOVERY_PORT");
    // The one device's answer ends the search, however late a busy machine sends it.
    options.maxEntries = 1;
    // As long as the overall deadline, so a silent stretch cannot end the search earlier than the
    // deadline would.
    options.quiet = std::chrono::seconds(10);
    options.deadlineMs = 10000;
    CConnectDlg::SetSearchOptions(options);

    addResult("10.0.0.1", "OLD");  // a search starts from an empty list
    CameraLinkType = 1;
    CConnectDlg dlg;
    int listed = 0;
    bool listFocused = false;
    CString ip, device;
    const INT_PTR result = runModal(dlg, [&] {
        clickItem(&dlg, IDC_CONNECT_NET_SEARCH);
        CListCtrl* list = deviceList(&dlg);
        // Read straight after the click, so the test relies on the search having finished by the
        // time clickItem returns.
        listed = list->GetItemCount();
        ip = list->GetItemText(0, 0);
        device = list->GetItemText(0, 1);
        pump();
        EXPECT_TRUE(RenderWindowToPng(&dlg, CString(ZQ_TEST_OUTPUT_DIR) + "/connect_dialog.png"));
        // Tab reaches the list (after the WiFi group's buttons); the list marks its focus.
        CWnd* before = dlg.GetDlgItem(IDC_CONNECT_WIFI_CANCEL);
        // The focus is put on the control just before the list in the tab order, so a single Tab
        // has to reach the list.
        before->SetFocus();
        key(before, Qt::Key_Tab);
        pump();
        listFocused = CWnd::GetFocus() == list;
        EXPECT_TRUE(RenderWindowToPng(
            &dlg, CString(ZQ_TEST_OUTPUT_DIR) + "/connect_dialog_list_focused.png"));
        clickItem(&dlg, IDC_CONNECT_NET_OK);
    });
    EXPECT_EQ(responder.probes(), 1);
    // One row means that "OLD" was dropped as well as that the device was added.
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(device, "KVR-DV1.00");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nLinkType, 4);
    EXPECT_EQ(TcpIp, "127.0.0.1");
    EXPECT_EQ(SerialPortName, "");
    EXPECT_EQ(CameraLinkType, 1);
}

}  // namespace
