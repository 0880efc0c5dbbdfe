/*
 * Runs one update inside a dialog. Showing the dialog starts a worker thread, which builds its own
 * fetcher and Updater and calls runUpdate while an indeterminate bar is shown. The thread's
 * finished signal brings the outcome back to the GUI thread in finish(), which sets the status
 * text, enables Tamam and emits runFinished. Closing is refused until an outcome exists, and the
 * destructor waits for the thread, so the dialog is never destroyed while an update is running.
 */
#include "content/ui/TfrmGuncelleme.h"

#include "content/ContentMessages.h"
#include "content/HttpFetch.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace trelvanto::content::ui {

TfrmGuncelleme::TfrmGuncelleme(UpdateRequest request, QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
    setObjectName(QStringLiteral("frmGuncelleme"));
    setWindowTitle(text::wizardCaption());
    resize(420, 160);
    status_ = new QLabel(text::wizardChecking(), this);
    status_->setObjectName(QStringLiteral("lblDurum"));
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgDurum"));
    // A range of 0 to 0 shows a busy bar with no percentage until finish() sets a full bar.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    ok_->setObjectName(QStringLiteral("btnTamam"));
    ok_->setEnabled(false);
    // Tamam is enabled only in finish(), so outcome_ is set whenever this runs. The base reject is
    // called directly, bypassing the override.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (outcome_ && outcome_->kind == UpdateOutcome::Kind::Updated)
            accept();
        else
            QDialog::reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_, 1);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    // The window is centred on the primary screen's available area using its initial size; with no
    // screen, it stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmGuncelleme::~TfrmGuncelleme() {
    if (worker_) {
        // Waits for a running update to end before the thread object is deleted.
        worker_->wait();
        delete worker_;
    }
}

void TfrmGuncelleme::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every show calls start(), which ignores repeated calls.
    start();
}

void TfrmGuncelleme::reject() {
    // The window closes only once the run has ended: a half-installed program is never left.
    if (finished())
        QDialog::reject();
}

void TfrmGuncelleme::start() {
    if (worker_ || outcome_)
        return;
    // The request is copied and the outcome is held in a shared pointer, so the thread touches no
    // member of the dialog.
    auto result = std::make_shared<UpdateOutcome>();
    const UpdateRequest request = request_;
    worker_ = QThread::create([request, result] {
        CurlFetcher fetcher;
        Updater updater(request.source, fetcher, request.installFolder);
        *result = runUpdate(updater, request.programVersion, request.requiredVersion,
                            request.newerOnly);
    });
    // With this as the context object, the call is queued and runs finish() on the dialog's thread
    // after the worker has ended.
    connect(worker_, &QThread::finished, this, [this, result] { finish(*result); });
    worker_->start();
}

void TfrmGuncelleme::finish(const UpdateOutcome& outcome) {
    outcome_ = outcome;
    progress_->setRange(0, 1);
    progress_->setValue(1);
    switch (outcome.kind) {
    case UpdateOutcome::Kind::Updated:
        status_->setText(text::wizardNewVersion() + QStringLiteral(" (") + outcome.version +
                         QStringLiteral(")\n") + text::wizardDone());
        break;
    case UpdateOutcome::Kind::NoNewVersion:
        status_->setText(outcome.message);
        break;
    case UpdateOutcome::Kind::Failed:
        status_->setText(outcome.message);
        break;
    }
    ok_->setEnabled(true);
    ok_->setDefault(true);
    ok_->setFocus();
    Q_EMIT runFinished();
}

} // namespace trelvanto::content::ui
