// The embedded web view of the guidance browser, in a module of its own: Qt WebEngine is large,
// and linking it into the program made every start map and relocate it although the guidance
// is opened only now and then. The browser loads this module when it is first shown.
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The embedded browser shows the shipped pages only: a navigation anywhere else is refused.
class LocalPagesOnly : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return url.isLocalFile();
    }
};

}  // namespace

// A web view for the shipped local pages, child of parent. Pages are loaded through its "url"
// property.
extern "C" __attribute__((visibility("default"))) QWidget* LumetraCreateGuideView(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    view->setPage(new LocalPagesOnly(view));
    // Shipped local pages only: nothing they show may reach the network.
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    return view;
}
