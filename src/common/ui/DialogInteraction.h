#pragma once
// The application's Interaction: messages through MessageDialog, questions
// through ConfirmDialog, both over the given parent window.
#include "common/Interaction.h"

#include <QPointer>
#include <QWidget>

namespace trelvanto::ui {

class DialogInteraction final : public Interaction {
public:
    // `parent` is not owned and may be null or go away first; the dialogs then
    // open without a parent. GUI thread only.
    explicit DialogInteraction(QWidget* parent);

    void inform(MessageKind kind, const QString& text) override;
    bool confirm(const QString& question) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace trelvanto::ui
