#pragma once
// The import window's progress dialog for a job that runs on the window's thread: modal to
// the whole program, so that no other input reaches it while the job runs, shown at once,
// and kept painted by the events the job hands it between its steps. Without a cancel text
// it has no Cancel, and neither Escape nor closing the dialog ends it: the job does.

#include <QProgressDialog>
#include <chrono>

namespace wv {

// The longest a job under the dialog goes without handing the window its events.
constexpr std::chrono::milliseconds ProgressSlice{50};

class TModalProgress final : public QProgressDialog {
public:
  TModalProgress(QWidget* parent, const char* name, const QString& title, const QString& text,
                 const QString& cancelText = {});

  // Shows the text and the bar (`maximum` 0: a bar that only says the work goes on), then
  // handles the events that arrived meanwhile.
  void Show(const QString& text, int value = 0, int maximum = 0);
  // From here on the job cannot stop (it has sent its work to the server): the Cancel button
  // goes, and Escape and closing do nothing.
  void EndCancel();

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  bool FCancelable;
};

} // namespace wv
