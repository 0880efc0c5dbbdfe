#pragma once
// A web page inside a page of the window: the catalogues, the web catalogue and the OEM prices
// today, the payment pages later. Where the build has Qt WebEngine (TRELVANTO_HAVE_WEBENGINE)
// the page shows in an embedded browser; otherwise it opens in the system's browser and the
// widget shows its address with "Tarayıcıda Aç" to open it again. The system's browser serves
// also when TRELVANTO_EXTERNAL_BROWSER=1 is set, without a screen (the offscreen and minimal
// platforms of the tests; TRELVANTO_EMBEDDED_BROWSER=1 embeds there all the same) and, on Linux,
// for root without QTWEBENGINE_DISABLE_SANDBOX (the engine would end the process).
//
// The engine's view is created on the first open(), never earlier, so the window starts without
// loading the browser engine. Only web pages (http, https) and document files are shown; check
// addresses from outside with product::openableAddress first. GUI thread only.
//
// Use: construct it in (or install it into) a page's widget, then open(url); reload() for
// "Sayfayı Yenile". For a page that must leave the program (an external payment page, say),
// WebView::openExternally(url).
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace trelvanto::web::ui {

class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Whether this build and environment embed pages (false: the system's browser).
    static bool embeddingAvailable();
    // Opens `url` in the system's browser; false when the system refused.
    static bool openExternally(const QUrl& url);

    // Shows `url`: embedded (creating the engine's view the first time) or in the system's
    // browser.
    void open(const QUrl& url);
    // Loads the current page again (embedded) or opens it again (system browser).
    void reload();
    // The address last opened; empty before the first open().
    QUrl url() const { return url_; }
    // Whether the engine's view exists (after the first embedded open()).
    bool hasEngineView() const { return engineView_ != nullptr; }

Q_SIGNALS:
    // The page went to the system's browser (accepted: whether the system took it).
    void openedExternally(const QUrl& url, bool accepted);

private:
    void showExternalNote();

    QUrl url_;
    QStackedLayout* stack_;
    QWidget* externalPanel_;
    QLabel* lblAdres_;
    QPushButton* btnTarayicidaAc_;
    QWidget* engineView_ = nullptr;
};

} // namespace trelvanto::web::ui
