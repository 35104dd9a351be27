/*
 * Passes player state both ways between the page's controls and the player bytes of MeetingBlock.
 * A click gathers the bytes and the device's situation, lets the decision functions judge where
 * they are needed, and writes the result with SetMeetingByte so that it goes out. A status is
 * parsed once, kept in m_last for later clicks, and written with SetMeetingByteFromDevice before
 * the controls that read the bytes back are refreshed. The display follows the source in the
 * status, while the source buttons follow the byte. Repeated statuses redraw little, because
 * texts, meters and position are compared first.
 */
#include "app/CMeetPlayerDlg.h"

#include "app/MeetKeys.h"
#include "controls/SkinBackground.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/MeetingBlock.h"
#include "platform/gdi/Graphics.h"

namespace {

constexpr int kDiscX = 200;
constexpr int kDiscY = 160;
constexpr int kMeterType = 6;  // 25 segments, lit by count

// The index is the source number held in kPlayerSource and passed to OnSource, so these two tables
// and m_sources must keep the same order.
const UINT kSourceIds[3] = {IDC_PLAYER_SOURCE_UDISK, IDC_PLAYER_SOURCE_USB_AUDIO,
                            IDC_PLAYER_SOURCE_BLUETOOTH};
const UINT kSourceFaces[3] = {IDB_PLAYER_UDISK_FIRST, IDB_PLAYER_USB_AUDIO_FIRST,
                              IDB_PLAYER_BLUETOOTH_FIRST};
// The position in this table is the meter number that showMeter takes.
const UINT kMeterIds[4] = {IDC_PLAYER_PLAYBACK_LEFT, IDC_PLAYER_PLAYBACK_RIGHT,
                           IDC_PLAYER_RECORD_LEFT, IDC_PLAYER_RECORD_RIGHT};

// Link type 0 stands for no link; every other value counts as open.
bool linkOpen() {
    return ConferenceLinkType != 0;
}

// The status area as it is now: the U-disk test looks at the newest flags, also while the
// page was hidden. A copy: the device's events are the status handler's to take.
PlayerStatus currentStatus() {
    return ReadPlayerStatus(ReadDeviceStatus());
}

// The six faces must have consecutive resource ids in the order SetBitmaps takes them; inserting
// an id in between would shift the faces after it.
void setSextet(CXPButton& b, UINT first) {
    b.SetBitmaps(first, first + 1, first + 2, first + 3, first + 4, first + 5);
}

}  // namespace

// The path is only stored here; the picture is loaded when the dialog is created.
CMeetPlayerDlg::CMeetPlayerDlg(const CString& discPicture)
    : CDialogEx(IDD), m_discPath(discPicture) {}

CMeetPlayerDlg::~CMeetPlayerDlg() = default;

BOOL CMeetPlayerDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_PLAYER_BACK);
    const CSize size = m_background.GetSize();
    // A skin that did not load has width 0, and the page then keeps the size its template gave it.
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);
    // Read once and kept; a missing picture leaves the disc out.
    LoadImageFile(m_discPath, m_disc);

    // Each row gives a control and the first of its six consecutive faces; a new button with a
    // full set of faces needs only a row here.
    const struct {
        CXPButton* button;
        UINT id;
        UINT first;
    } sextets[] = {
        {&m_badge, IDC_PLAYER_BADGE, IDB_PLAYER_BADGE_FIRST},
        {&m_mode, IDC_PLAYER_MODE, IDB_PLAYER_MODE_FIRST},
        {&m_record, IDC_PLAYER_RECORD, IDB_PLAYER_RECORD_FIRST},
        {&m_previous, IDC_PLAYER_PREVIOUS, IDB_PLAYER_PREVIOUS_FIRST},
        {&m_play, IDC_PLAYER_PLAY, IDB_PLAYER_PLAY_FIRST},
        {&m_next, IDC_PLAYER_NEXT, IDB_PLAYER_NEXT_FIRST},
    };
    for (const auto& s : sextets) {
        s.button->SubclassDlgItem(s.id, this);
        setSextet(*s.button, s.first);
    }
    // While disabled, the record button wears two of its own normal faces, so waiting for the
    // device does not change it to a separate grey picture.
    m_record.SetDisabledBitmaps(IDB_PLAYER_RECORD_FIRST, IDB_PLAYER_RECORD_FIRST + 3);
    m_playLabel.SubclassDlgItem(IDC_PLAYER_PLAY_LABEL, this);
    // The label is a button with one picture in all six slots, so hovering or pressing does not
    // change its look.
    m_playLabel.SetBitmaps(IDB_PLAYER_PLAY_LABEL, IDB_PLAYER_PLAY_LABEL, IDB_PLAYER_PLAY_LABEL,
                           IDB_PLAYER_PLAY_LABEL, IDB_PLAYER_PLAY_LABEL, IDB_PLAYER_PLAY_LABEL);
    m_recordLabel.SubclassDlgItem(IDC_PLAYER_RECORD_LABEL, this);
    m_recordLabel.SetBitmaps(IDB_PLAYER_RECORD_LABEL, IDB_PLAYER_RECORD_LABEL,
                             IDB_PLAYER_RECORD_LABEL, IDB_PLAYER_RECORD_LABEL,
                             IDB_PLAYER_RECORD_LABEL, IDB_PLAYER_RECORD_LABEL);
    m_recordLabel.SetDisabledBitmaps(IDB_PLAYER_RECORD_LABEL, IDB_PLAYER_RECORD_LABEL);
    for (int i = 0; i < 3; ++i) {
        const UINT f = kSourceFaces[i];
        m_sources[i].SubclassDlgItem(kSourceIds[i], this);
        // Three pictures fill the six slots: the first is used once, the second twice and the
        // third for the last three, so f + 2 is the highest id needed.
        m_sources[i].SetBitmaps(f, f + 1, f + 1, f + 2, f + 2, f + 2);
    }

    const std::pair<CTransparentStatic*, UINT> texts[] = {
        {&m_elapsed, IDC_PLAYER_ELAPSED},
        {&m_total, IDC_PLAYER_TOTAL},
        {&m_remaining, IDC_PLAYER_REMAINING},
        {&m_track, IDC_PLAYER_TRACK},
    };
    for (const auto& [text, id] : texts) {
        text->SubclassDlgItem(id, this);
        // The track line is set smaller than the three times, 16 against 18.
        text->SetFontSize(id == IDC_PLAYER_TRACK ? 16 : 18);
    }
    // The track line starts empty: no status has told what plays.
    m_track.SetWindowText("");

    m_position.SubclassDlgItem(IDC_PLAYER_POSITION, this);
    m_position.SetStartColor(RGB(255, 255, 255));
    m_position.SetEndColor(RGB(255, 255, 255));
    m_position.SetRange(0, 100);
    // This must equal the upper end just set, because showPosition sets the range again only when
    // the new total differs from this value.
    m_positionTotal = 100;
    m_position.SetStep(1);
    // Until a status moves it, the bar stands half way, at 50 of 100.
    m_position.SetPos(50);
    for (int i = 0; i < 4; ++i) {
        m_meters[i].SubclassDlgItem(kMeterIds[i], this);
        m_meters[i].SetType(kMeterType);
    }
    return TRUE;
}

BOOL CMeetPlayerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_PLAYER_SOURCE_UDISK:
                OnSource(0);
                return TRUE;
            case IDC_PLAYER_SOURCE_USB_AUDIO:
                OnSource(1);
                return TRUE;
            case IDC_PLAYER_SOURCE_BLUETOOTH:
                OnSource(2);
                return TRUE;
            case IDC_PLAYER_MODE:
                OnPlayMode();
                return TRUE;
            case IDC_PLAYER_PREVIOUS:
                OnPrevious();
                return TRUE;
            case IDC_PLAYER_NEXT:
                OnNext();
                return TRUE;
            case IDC_PLAYER_PLAY:
                OnPlayPause();
                return TRUE;
            case IDC_PLAYER_RECORD:
                OnRecord();
                return TRUE;
            // The badge and the two labels are buttons only for their pictures; their clicks are
            // consumed here and do nothing.
            case IDC_PLAYER_BADGE:
            case IDC_PLAYER_PLAY_LABEL:
            case IDC_PLAYER_RECORD_LABEL:
                return TRUE;
            default:
                break;
        }
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

BOOL CMeetPlayerDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetPlayerDlg::OnPaint() {
    // The disc is drawn from the callback, so it belongs to the same paint pass as the skin and
    // comes back with every repaint.
    PaintSkinBackground(*this, m_background, [this](CDC& dc) {
        Graphics g(&dc);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.DrawImage(m_disc, kDiscX, kDiscY);
    });
}

// TRUE tells Windows that the background is done, so it is not cleared before OnPaint draws the
// skin.
BOOL CMeetPlayerDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// ---- from the device ----

void CMeetPlayerDlg::UpdateFromStatus(const DeviceStatus& status) {
    const PlayerStatus s = ReadPlayerStatus(status);
    // The whole status is kept, even when its source is out of range below, because context()
    // takes the source, the media and the Bluetooth flag from it at the next click.
    m_last = s;

    // A reported source outside 0..2 changes neither the byte nor the display. Without the report
    // flag the byte stays as it is, but times and meters are still refreshed by the source field.
    if (s.Flag(PlayerStatus::kSourceReported)) {
        if (s.source >= 0 && s.source <= 2) {
            // The byte is written first, because RefreshSourceButtons reads it back.
            SetMeetingByteFromDevice(mb::kPlayerSource, static_cast<BYTE>(s.source));
            RefreshSourceButtons();
            RefreshDisplay(s);
        }
    } else {
        RefreshDisplay(s);
    }

    // The recording byte tested inside is still the one from before this status, as the recording
    // bits are handled further down. When recording has just stopped, the track line is refused
    // here and tried again by leaveRecordingLine. The result is not needed: on false the line
    // keeps its text.
    showTrackLine(s);

    if (s.Flag(PlayerStatus::kPlayModeReported) && s.playMode != GetMeetingByte(mb::kPlayMode)) {
        // A mode the page has no face for is not taken.
        if (s.playMode <= 4) {
            SetMeetingByteFromDevice(mb::kPlayMode, static_cast<BYTE>(s.playMode));
            // With 0 the reported mode is only shown; any other argument would step to the next
            // mode and send that to the device.
            RefreshPlayMode(0);
        }
    }
    // Of two opposite bits in one status the later step wins.
    if (s.Flag(PlayerStatus::kPlaying)) {
        SetMeetingByteFromDevice(mb::kPlaying, 1);
        m_play.SetCheck(1);
    }
    // If both bits are set, the byte ends at 0 and the button is off. For recording the stop is
    // tested first, so both bits leave the byte at 1 and the button on.
    if (s.Flag(PlayerStatus::kPaused)) {
        SetMeetingByteFromDevice(mb::kPlaying, 0);
        m_play.SetCheck(0);
    }
    if (s.Flag(PlayerStatus::kRecordingStopped)) {
        SetMeetingByteFromDevice(mb::kRecording, 0);
        // Gives the button back after applyToggle disabled it on a click; the start branch does
        // the same.
        m_record.EnableWindow(TRUE);
        m_record.SetCheck(0);
        // This must follow the write of 0 above, because showTrackLine refuses while the recording
        // byte is set and the line would end up empty.
        leaveRecordingLine(s);
    }
    if (s.Flag(PlayerStatus::kRecordingStarted)) {
        SetMeetingByteFromDevice(mb::kRecording, 1);
        m_record.EnableWindow(TRUE);
        m_record.SetCheck(1);
    }
}

bool CMeetPlayerDlg::showTrackLine(const PlayerStatus& s) {
    // Track number 0 counts as no track. The name is decoded only after these cheap tests, and a
    // name that cannot be decoded also leaves the line untouched.
    if (s.source != 0 || s.media != 2 || GetMeetingByte(mb::kRecording) != 0 || s.trackNumber == 0)
        return false;
    const std::optional<CString> name = DecodeTrackName(s);
    if (!name) return false;
    m_track.SetTextIfChanged(FormatTrackLine(s.trackNumber, *name));
    return true;
}

// Only the recording branch writes the recording line, and the track line needs a known
// track: without this the line would go on saying "正在录音" after the recording ended.
void CMeetPlayerDlg::leaveRecordingLine(const PlayerStatus& s) {
    // RefreshDisplay calls this for every U-disk status outside a recording. Without the test, an
    // ordinary track line would be emptied whenever a status carries no track that can be shown.
    if (!m_recordingLine) return;
    m_recordingLine = false;
    if (!showTrackLine(s)) m_track.SetTextIfChanged("");
}

void CMeetPlayerDlg::OnLinkClosed() {
    // No status tells what plays any more: the line is as it was before the first one.
    if (!m_recordingLine) return;
    m_recordingLine = false;
    m_track.SetTextIfChanged("");
}

// A status arrives many times a second: only what changed is drawn again, so the status
// handler stays quick.
void CMeetPlayerDlg::showMeter(int meter, int lit) {
    if (m_meters[meter].GetLitCount() != lit) m_meters[meter].SetLitCount(lit);
}

// The range is set before the position, because a progress bar limits the position to its range.
// Going from a total of 100 to 300 with 200 elapsed, the other order would stop the bar at 100.
void CMeetPlayerDlg::showPosition(int total, int elapsed) {
    if (total != m_positionTotal) {
        m_positionTotal = total;
        m_position.SetRange32(0, total);
    }
    if (m_position.GetPos() != elapsed) m_position.SetPos(elapsed);
}

void CMeetPlayerDlg::RefreshDisplay(const PlayerStatus& s) {
    switch (s.source) {
        case 0:
            // The byte, not a bit of this status, decides between recorder and player. Each side
            // drives its own pair of meters, 2 and 3 or 0 and 1, and leaves the other pair as it
            // was.
            if (GetMeetingByte(mb::kRecording)) {
                m_total.SetTextIfChanged("");
                m_remaining.SetTextIfChanged("");
                m_elapsed.SetTextIfChanged(FormatPlayTime(s.elapsedMinutes, s.elapsedSeconds));
                showMeter(2, s.recordLeft);
                showMeter(3, s.recordRight);
                m_track.SetTextIfChanged(FormatRecordingLine(s));
                // Remembers that the line holds the recording text, so that leaveRecordingLine and
                // OnLinkClosed know it is theirs to replace.
                m_recordingLine = true;
            } else {
                leaveRecordingLine(s);
                m_elapsed.SetTextIfChanged(FormatPlayTime(s.elapsedMinutes, s.elapsedSeconds));
                m_total.SetTextIfChanged(FormatPlayTime(s.totalMinutes, s.totalSeconds));
                m_remaining.SetTextIfChanged(FormatRemaining(s));
                // Both values are in seconds: a track of 5:00 at 3:20 gives a total of 300 and a
                // position of 200.
                showPosition(s.totalMinutes * 60 + s.totalSeconds,
                             s.elapsedMinutes * 60 + s.elapsedSeconds);
                showMeter(0, s.playbackLeft);
                showMeter(1, s.playbackRight);
            }
            break;
        case 1:
        case 2:
            m_track.SetTextIfChanged("");
            // The line was just emptied, so the flag is dropped with it and a later stop report
            // finds nothing to replace.
            m_recordingLine = false;
            m_elapsed.SetTextIfChanged("");
            m_total.SetTextIfChanged("");
            m_remaining.SetTextIfChanged("");
            if (m_position.GetPos() != 0) m_position.SetPos(0);
            showMeter(0, s.playbackLeft);
            showMeter(1, s.playbackRight);
            break;
        // A source without a case leaves the whole display as it was.
        default:
            break;
    }
}

// ---- from the block ----

void CMeetPlayerDlg::RefreshAll() {
    RefreshSourceButtons();
    RefreshPlayMode(0);
    m_play.SetCheck(GetMeetingByte(mb::kPlaying));
    m_record.SetCheck(GetMeetingByte(mb::kRecording));
    // A link lost before the device reported the record state must not leave it disabled.
    m_record.EnableWindow(TRUE);
}

void CMeetPlayerDlg::RefreshPlayMode(int advance) {
    int mode = GetMeetingByte(mb::kPlayMode);
    if (advance) {
        mode = NextPlayMode(mode);
        // The write goes to the block only, so the new mode is sent; the device path writes the
        // mirror as well.
        SetMeetingByte(mb::kPlayMode, static_cast<BYTE>(mode));
    }
    const UINT face = PlayModeFace(mode);
    // The picture itself tells the mode, so all six slots get the same face and the button looks
    // alike in every state.
    m_mode.SetBitmaps(face, face, face, face, face, face);
}

void CMeetPlayerDlg::RefreshSourceButtons() {
    const int source = GetMeetingByte(mb::kPlayerSource);
    // The buttons exclude each other only through this loop; with a byte outside 0..2 none of them
    // is on.
    for (int i = 0; i < 3; ++i) m_sources[i].SetCheck(i == source ? 1 : 0);
}

// ---- buttons ----

PlayerControls CMeetPlayerDlg::controls() const {
    // The values are matched by position, so their order must follow the members of
    // PlayerControls.
    return {GetMeetingByte(mb::kPlayerSource), GetMeetingByte(mb::kPlayMode),
            GetMeetingByte(mb::kRecording), GetMeetingByte(mb::kPlaying)};
}

PlayerContext CMeetPlayerDlg::context() const {
    PlayerContext x;
    x.linkOpen = linkOpen();
    // These three fields are as old as the last status handed to UpdateFromStatus, whereas the
    // U-disk test below reads the device status anew at each call.
    x.reportedSource = m_last.source;
    x.media = m_last.media;
    x.bluetoothReady = m_last.Flag(PlayerStatus::kBluetoothReady);
    x.uDiskReading = IsUDiskBeingRead(x.linkOpen, currentStatus());
    return x;
}

void CMeetPlayerDlg::OnSource(int button) {
    const SourceDecision d = ChooseSource(button, controls(), context());
    // The box is modal, so the new source is written only after the operator has closed it.
    if (d.message) AfxMessageBox(d.message);
    // A negative source means that the present one stays; 0 cannot mean that, as it is the U disk.
    if (d.newSource >= 0) {
        SetMeetingByte(mb::kPlayerSource, static_cast<BYTE>(d.newSource));
        RefreshSourceButtons();
    }
}

void CMeetPlayerDlg::OnPlayMode() {
    // While the U disk is being read, the click is dropped without a message; the two track
    // buttons follow the same rule.
    if (context().uDiskReading) return;
    RefreshPlayMode(1);
}

void CMeetPlayerDlg::OnPrevious() {
    if (context().uDiskReading) return;
    // Byte value 1 asks for the previous track, and OnNext writes 2 for the following one.
    SetMeetingByte(mb::kTrackStep, 1);
}

void CMeetPlayerDlg::OnNext() {
    if (context().uDiskReading) return;
    SetMeetingByte(mb::kTrackStep, 2);
}

void CMeetPlayerDlg::OnPlayPause() {
    // The toggle is judged from the bytes, not from the button's look, so the button may differ
    // from the byte without misleading the next click.
    applyToggle(TogglePlay(controls(), context()), mb::kPlaying, m_play);
}

void CMeetPlayerDlg::OnRecord() {
    applyToggle(ToggleRecord(controls(), context()), mb::kRecording, m_record);
}

// Carries out a decision whose parts are independent. Negative numbers mean leave alone, since 0
// is a real value: newValue 0 with buttonOn -1 clears the byte but keeps the button's look. The
// button is only ever disabled here; for the record button, UpdateFromStatus and RefreshAll enable
// it again.
void CMeetPlayerDlg::applyToggle(const ToggleDecision& d, int blockOffset, CXPButton& button) {
    if (d.message) AfxMessageBox(d.message);
    if (d.newValue >= 0) SetMeetingByte(blockOffset, static_cast<BYTE>(d.newValue));
    if (d.buttonOn >= 0) button.SetCheck(d.buttonOn);
    if (d.disableButton) button.EnableWindow(FALSE);
}

// ---- access ----

CXPButton& CMeetPlayerDlg::Button(UINT id) {
    switch (id) {
        case IDC_PLAYER_BADGE:
            return m_badge;
        case IDC_PLAYER_MODE:
            return m_mode;
        case IDC_PLAYER_RECORD:
            return m_record;
        case IDC_PLAYER_PREVIOUS:
            return m_previous;
        case IDC_PLAYER_PLAY:
            return m_play;
        case IDC_PLAYER_NEXT:
            return m_next;
        case IDC_PLAYER_PLAY_LABEL:
            return m_playLabel;
        case IDC_PLAYER_RECORD_LABEL:
            return m_recordLabel;
        case IDC_PLAYER_SOURCE_USB_AUDIO:
            return m_sources[1];
        case IDC_PLAYER_SOURCE_BLUETOOTH:
            return m_sources[2];
        // The U-disk button has no case of its own: its id and any unknown id end here, so callers
        // get a valid reference whatever they pass.
        default:
            return m_sources[0];
    }
}

CTransparentStatic& CMeetPlayerDlg::Text(UINT id) {
    switch (id) {
        case IDC_PLAYER_TOTAL:
            return m_total;
        case IDC_PLAYER_REMAINING:
            return m_remaining;
        case IDC_PLAYER_TRACK:
            return m_track;
        // The elapsed time answers for its own id and for unknown ones.
        default:
            return m_elapsed;
    }
}

CSignalLamp& CMeetPlayerDlg::Meter(UINT id) {
    for (int i = 0; i < 4; ++i)
        if (kMeterIds[i] == id) return m_meters[i];
    // An id that is not in the table gets the left playback meter.
    return m_meters[0];
}
