#pragma once
// The dimmer: a borderless black window at 100/255 opacity laid over the program's main window
// while a modal dialog is open and the site asks for dimming. It covers the main window only,
// never the rest of the screen, and it is not shown at all where the platform cannot draw a
// translucent window (an opaque black cover would hide the program instead of dimming it).
#include <QPointer>
#include <QWidget>

namespace trelvanto::ui {

class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpacity = 100; // of 255

    // Asked each time the dimmer is to be shown: can top-level windows be drawn translucent now?
    using TranslucencyProbe = bool (*)();

    // True where the windowing system blends translucent top-level windows: Windows, macOS,
    // Wayland, and X11 while a compositing manager runs (it owns the selection
    // _NET_WM_CM_S<screen>). False on X11 without one and on the platforms that draw no
    // windows of their own (offscreen, minimal, framebuffers, VNC). GUI thread only.
    static bool translucentWindowsAvailable();

    // `parent`'s window is the one dimmed: the dimmer covers its frame, follows it when it moves
    // or is resized, and goes when it is hidden or minimised. Without a parent nothing is dimmed.
    // The dimmer stays above the parent, below dialogs opened afterwards, and never takes the
    // focus.
    explicit TFormArkaplan(QWidget* parent = nullptr,
                           TranslucencyProbe translucency = &translucentWindowsAvailable);

    // Shows the dimmer over the parent's window, without activating it; does nothing while that
    // window is hidden or minimised or when translucency is unavailable.
    void showBehind();

    // Counted dimming for nested modal dialogs: the first begin shows the dimmer, the last end
    // hides it. The count is kept also where nothing can be shown.
    void beginDim();
    void endDim();
    int dimDepth() const { return depth_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* owner() const;

    TranslucencyProbe translucency_;
    QPointer<QWidget> watched_;
    int depth_ = 0;
};

// Dims for the lifetime of the scope, also when an exception leaves it. A null dimmer makes the
// scope do nothing.
class DimScope {
public:
    explicit DimScope(TFormArkaplan* dimmer);
    ~DimScope();
    DimScope(const DimScope&) = delete;
    DimScope& operator=(const DimScope&) = delete;

private:
    QPointer<TFormArkaplan> dimmer_;
};

} // namespace trelvanto::ui
