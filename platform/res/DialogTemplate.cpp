/*
 * Keeps dialog templates in one map by id; registering an id again replaces its template, and
 * finding an unknown id gives null.
 */
#include "platform/res/DialogTemplate.h"

#include <map>

namespace {
std::map<UINT, DialogTemplate>& templates() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<UINT, DialogTemplate> t;
    return t;
}
}  // namespace

void RegisterDialogTemplate(DialogTemplate tmpl) {
    const UINT id = tmpl.id;
    templates()[id] = std::move(tmpl);
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    auto it = templates().find(id);
    return it == templates().end() ? nullptr : &it->second;
}
