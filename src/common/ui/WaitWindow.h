#pragma once
// The wait window: a borderless, stay-on-top panel reading "Lütfen Bekleyin...",
// shown around long commands. One instance lives for the whole process.
//
// It never covers a window the user has to work in: while it is up, any window of the
// program that can take the focus (a dialog, a message, a print preview, another main
// window) hides it as soon as that window is shown. It comes back only with the next
// beginWait, not when that window closes.
#include <QPointer>
#include <QWidget>

namespace trelvanto::ui {

class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    // Control: lblBekleyin. The window centres itself over its parent's window
    // (or the screen) each time it is shown, and never takes the focus.
    explicit TfrmPreloader(QWidget* parent = nullptr);

    // Counted waits, for commands that call one another: a begin shows the window
    // (again, if a window the user works in hid it) and paints it at once; the
    // last end hides it.
    void beginWait();
    void endWait();
    int waitDepth() const { return depth_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int depth_ = 0;
    bool watching_ = false;
};

// Shows the wait window for the lifetime of the scope, also when an exception
// leaves it. A null window makes the scope do nothing.
class WaitScope {
public:
    explicit WaitScope(TfrmPreloader* window);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    QPointer<TfrmPreloader> window_;
};

} // namespace trelvanto::ui
