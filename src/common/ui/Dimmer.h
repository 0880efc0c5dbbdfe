#pragma once
// The dimmer: a borderless, maximised black window at 100/255 opacity that is
// shown behind modal dialogs while the site asks for screen dimming.
#include <QPointer>
#include <QWidget>

namespace trelvanto::ui {

class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpacity = 100; // of 255

    // With a parent the dimmer covers that window's screen and stays above it,
    // below dialogs opened afterwards. It never takes the focus.
    explicit TFormArkaplan(QWidget* parent = nullptr);

    // Shows the dimmer maximised, without activating it.
    void showBehind();

    // Counted dimming for nested modal dialogs: the first begin shows the
    // dimmer, the last end hides it.
    void beginDim();
    void endDim();
    int dimDepth() const { return depth_; }

private:
    int depth_ = 0;
};

// Dims the screen for the lifetime of the scope, also when an exception
// leaves it. A null dimmer makes the scope do nothing.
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
