// The figures of a running page or result window (three for a sign-in, four for a vote):
// black labels over the skin, each changed only when its text differs, so nothing flickers.
#pragma once

#include "app/DeviceStatus.h"
#include "app/SessionKind.h"
#include "controls/CStaticTrans.h"

class CFont;

class SessionFields {
public:
    explicit SessionFields(const SessionKind& kind) : m_kind(kind) {}

    // Takes over the labels ids[0..fieldCount-1] of the parent's template and empties them;
    // font: null keeps the template's.
    void Subclass(const UINT* ids, CWnd* parent, CFont* font);
    // The figures of a status; the rate keeps its text where there is no rate.
    void Update(const DeviceStatus& status);
    void Set(int field, const CString& text);
    void Clear();
    CString Text(int field) const;  // empty outside the fields

private:
    const SessionKind& m_kind;
    CStaticTrans m_labels[4];
};
