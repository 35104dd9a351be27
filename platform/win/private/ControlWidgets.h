// The Qt classes behind each kind of window: their own behaviour is the standard control's
// (painting by style, notifications to the parent). The bridge wraps each of them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>

#include "platform/res/DialogTemplate.h"
#include "platform/win/private/WndPeer.h"

// A window or dialog: paints nothing itself (WM_ERASEBKGND does the background).
class PlainWidget : public QWidget {
public:
    explicit PlainWidget(QWidget* parent) : QWidget(parent) {}
    QString text;  // window text of a child window
};

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent);
    bool ownerDraw() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class CheckWidget : public QCheckBox {
public:
    explicit CheckWidget(QWidget* parent);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* e) override;
};

class RadioWidget : public QRadioButton {
public:
    explicit RadioWidget(QWidget* parent);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* e) override;
};

class GroupWidget : public QWidget {
public:
    explicit GroupWidget(QWidget* parent) : QWidget(parent) {}
    QString text;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class StaticWidget : public QWidget {
public:
    explicit StaticWidget(QWidget* parent) : QWidget(parent) {}
    QString text;
    std::shared_ptr<struct BitmapData> bitmap;  // SetBitmap; else the template image
    struct IconData* icon = nullptr;            // icons live for the whole run
protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent);
    void applyColours();

protected:
    void paintEvent(QPaintEvent* e) override;
};

class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent);
    void showPopup() override;
    void hidePopup() override;
    // The height of the box with its list open, as a template gives it; 0 for none.
    void setDroppedHeight(int height) { m_droppedHeight = height; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int listRows(int overhead, int rowHeight) const;
    void placeList();

    bool m_plainRows = false;
    int m_droppedHeight = 0;
};

class ListViewWidget : public QTreeWidget {
public:
    explicit ListViewWidget(QWidget* parent);
    DWORD extendedStyle = 0;
    QColor textColour{Qt::black};
    QColor textBkColour{Qt::white};
    // Height of the small image list's pictures, 0 without one: rows are at least this high.
    int smallImageHeight = 0;
    // Custom-draw answers cached for the paint in progress.
    LRESULT prepaint = 0;
    std::map<int, LRESULT> itemPrepaint;
    int itemAt(const QPoint& widgetPos, int* column) const;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

class SpinWidget : public QWidget {
public:
    explicit SpinWidget(QWidget* parent);
    int lower = 0;
    int upper = 100;
    int pos = 0;
    QPointer<QWidget> buddy;
    void step(int delta);  // notifies UDN_DELTAPOS; moves unless refused
    bool buttonDown() const { return m_pressedPart != 0; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_pressedPart = 0;  // +1 up, -1 down
    QTimer m_repeat;
};

// What a worker thread may change of a progress bar: plain atomics, shared with the widget.
struct ProgressState {
    std::atomic<int> lower{0};
    std::atomic<int> upper{100};
    std::atomic<int> pos{0};
    std::atomic<int> stepSize{10};
};
// The state of the progress bar a handle names (any thread); null when it is gone.
std::shared_ptr<ProgressState> progressState(HWND hwnd);

class ProgressWidget : public QWidget {
public:
    explicit ProgressWidget(QWidget* parent);
    ~ProgressWidget() override;
    std::shared_ptr<ProgressState> state = std::make_shared<ProgressState>();
    void registerHandle(HWND hwnd);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// What to create for a window.
struct WindowSpec {
    WndKind kind = WndKind::Window;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    QString text;
    QRect geometry;  // client rectangle in parent client units, or screen for top-levels
    UINT image = 0;
};

WndKind kindFor(CtlClass cls);
// Creates the widget and its peer (registered, so it has a handle). A top-level window (no
// WS_CHILD) is owned by parent when there is one.
WndPeer* createWindow(const WindowSpec& desc, QWidget* parent);
// The layer's standard object for a kind (CButton for buttons, ...).
std::unique_ptr<CWnd> makeStandardObject(WndKind kind);
// The window text as the kind keeps it.
QString widgetText(const WndPeer* peer);
void setWidgetText(WndPeer* peer, const QString& text);
// An edit that is not read-only deletes its selected text; other windows ignore it.
void clearWidgetSelection(WndPeer* peer);
// An edit's answer to a WM_CHAR the program sent: the printable character goes in as if typed.
void typeIntoWidget(WndPeer* peer, char32_t ch);
// Steps an up-down control as its arrows do.
void stepSpin(QWidget* spin, int delta);
// Makes buddy the up-down control's buddy, with the UDS_ARROWKEYS and UDS_ALIGNRIGHT effects.
void setSpinBuddy(WndPeer* spin, WndPeer* buddy);
// Creates a control for a program object (the Create calls of the control classes).
BOOL createControl(CWnd* self, WndKind kind, const char* text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id);
