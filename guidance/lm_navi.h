#pragma once
// The guidance browser (TLMNavi): a borderless 750 x 500 window that shows the day's instruction
// page. It is created once at start-up, hidden, at "Navi_X"/"Navi_Y" or centred on the screen;
// the embedded browser is made when the window is first shown, since it is large and slow to
// start and most sessions never open it.
//
// Four picture buttons choose the page: the day's opening page, the page of the selected entry
// and the two eye-motion pages; with Shift and Ctrl held the page opens in the desktop's own
// browser instead. The pages are the shipped files of guide_pages.h.

#include <QImage>
#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

namespace lumetra {

class PictureControl;

class TLMNavi : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 500;

    explicit TLMNavi(QWidget* parent = nullptr);
    ~TLMNavi() override;

    // Where the window goes for the stored place (left, top): a negative coordinate centres it
    // on the screen (integer division).
    static QPoint Placement(int storedLeft, int storedTop, const QRect& screen);

    // Loads the automatic page: the opening page of CurrentStep while OpeningPageFlag is 1, else
    // the page of the selected entry. Called on show and by the launcher while visible.
    void LoadGuidancePage();

    // The address last sent to the embedded browser ("" before any) and its local file.
    const std::string& BrowserAddress() const { return browser_address_; }
    QUrl BrowserUrl() const { return browser_url_; }
    // The embedded browser, or nullptr before the first show.
    QWidget* Browser() const { return NaviBrowser; }

    // Opens a page in the desktop's browser; tests replace it to watch the calls.
    static std::function<void(const QUrl&)> OpenExternally;
    // Shows the pages in a plain text browser even when the web engine is built in (tests, and
    // machines where the engine cannot start).
    static bool PlainBrowser;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void CreateBrowser();
    void Navigate(const std::string& address);
    std::string ChoiceAddress(int tag) const;
    void LoadPictures();

    void imgBackMouseDown(int x, int y);
    void imgBackMouseMove(int x, int y);
    void imgChoiceMouseDown(PictureControl* button, bool shift, bool ctrl);
    void imgChoiceMouseUp(PictureControl* button);
    void imgChoiceClick(PictureControl* button);

    PictureControl* imgBack = nullptr;
    QWidget* pnlNavi = nullptr;
    QWidget* NaviBrowser = nullptr;
    PictureControl* CloseButton = nullptr;
    PictureControl* imgOpn = nullptr;
    PictureControl* imgTrn = nullptr;
    PictureControl* imgEye1 = nullptr;
    PictureControl* imgEye2 = nullptr;
    std::array<QImage, 2> imlClose;
    std::array<QImage, 8> imlChoice;

    bool external_ = false;
    bool dragging_ = false;
    QPoint drag_point_;
    std::string browser_address_;
    QUrl browser_url_;
};

}  // namespace lumetra
