/*
 * A row of labels is driven from the kind's table, which gives their number and the function that
 * makes their texts. The labels themselves hold the current texts, with no second copy, so
 * Subclass must attach them before the other methods are used.
 */
#include "app/SessionFields.h"

void SessionFields::Subclass(const UINT* ids, CWnd* parent, CFont* font) {
    for (int i = 0; i < m_kind.fieldCount; ++i) {
        m_labels[i].SubclassDlgItem(ids[i], parent);
        m_labels[i].SetTextColor(0);
        if (font) m_labels[i].SetFont(font);
    }
    Clear();
}

void SessionFields::Update(const DeviceStatus& status) {
    // The rate is the last field. Its present text is passed in so that it can come back unchanged
    // when no rate can be computed.
    const SessionTexts texts = m_kind.texts(status, Text(m_kind.fieldCount - 1));
    for (int i = 0; i < m_kind.fieldCount; ++i) Set(i, texts[i]);
}

void SessionFields::Set(int field, const CString& text) {
    if (field < 0 || field >= m_kind.fieldCount) return;
    if (Text(field) != text) m_labels[field].SetWindowText(text);
}

void SessionFields::Clear() {
    for (int i = 0; i < m_kind.fieldCount; ++i) Set(i, CString());
}

CString SessionFields::Text(int field) const {
    if (field < 0 || field >= m_kind.fieldCount) return CString();
    return m_labels[field].GetWindowText();
}
