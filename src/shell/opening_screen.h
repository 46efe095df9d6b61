// The opening screen: the program's name, its version and the library being opened, shown
// while the start-up reads the library and closed when the first window is up, or as soon
// as the start-up has something to ask or tell in a dialog.
#pragma once

#include <QSplashScreen>
#include <QString>

namespace versara::shell {

inline constexpr char kOpeningProductName[] = "Versara Bible Study";

class OpeningScreen : public QSplashScreen {
  Q_OBJECT

 public:
  // library: the home folder as the user named it.
  explicit OpeningScreen(const QString& library);

  // Shows the screen and lets it paint before the slow work starts.
  void ShowNow();
  // Closes the screen once `first_window` is shown (at once when it is).
  void CloseFor(QWidget& first_window);

  // The lines shown: name, version and the library.
  const QStringList& lines() const { return lines_; }

 protected:
  // A dialog or message box of the start-up closes the screen, so that nothing hides it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList lines_;
};

}  // namespace versara::shell
