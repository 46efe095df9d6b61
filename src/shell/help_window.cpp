/*
 * Shows one help file as a list of topics beside a page of HTML. Load fills the parsed file and
 * the list, ShowTopic and ShowContents build a page from them, and Present brings the window
 * forward. Links are written as "help:" plus a context number and come back through anchorClicked,
 * which calls the same two methods. Load has to come first: until it succeeds, both pages only
 * report that the file cannot be read.
 */
#include "shell/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace versara::shell {

namespace {

const QString kLinkScheme = QStringLiteral("help");

// Text from the file goes into HTML pages, so characters such as '<' and '&' have to be escaped to
// appear as written.
QString Escaped(const std::string& utf8) {
  return QString::fromStdString(utf8).toHtmlEscaped();
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Versara Help"));
  resize(720, 520);

  auto* splitter = new QSplitter(this);
  contents_ = new QListWidget(splitter);
  contents_->setObjectName(QStringLiteral("Contents"));
  text_ = new QTextBrowser(splitter);
  text_->setObjectName(QStringLiteral("HelpText"));
  // The browser would otherwise try to open "help:25" as a document itself; the anchorClicked
  // handler below follows the link instead.
  text_->setOpenLinks(false);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({200, 520});

  auto* contents_button = new QPushButton(QStringLiteral("&Contents"), this);
  contents_button->setObjectName(QStringLiteral("CmdContents"));
  auto* close_button = new QPushButton(QStringLiteral("&Close"), this);
  close_button->setObjectName(QStringLiteral("CmdClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_button);
  buttons->addStretch();
  buttons->addWidget(close_button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  layout->addLayout(buttons);

  connect(contents_button, &QPushButton::clicked, this, &HelpWindow::ShowContents);
  connect(close_button, &QPushButton::clicked, this, &HelpWindow::Quit);
  connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() != kLinkScheme) return;
    // The path of "help:25" is "25". The Contents link is "help:0", and text that is no number
    // also gives 0, so both lead to the contents page.
    const int context = url.path().toInt();
    if (context == 0)
      ShowContents();
    else
      ShowTopic(context);
  });
  // Activation covers the keyboard and the next connection covers a single click. Where one click
  // raises both signals, the same page is just built twice.
  connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item != nullptr) ShowTopic(item->data(Qt::UserRole).toInt());
  });
  connect(contents_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (item != nullptr) ShowTopic(item->data(Qt::UserRole).toInt());
  });
}

bool HelpWindow::Load(const QString& host_path) {
  // Only a successful load is remembered: the same path is not read again even if the file has
  // changed on disk, while a path that failed is tried anew.
  if (loaded_ && host_path == file_) return true;
  file_ = host_path;
  loaded_ = false;
  contents_->clear();
  QFile file(host_path);
  // The size is checked before reading, so an oversized file is never brought into memory.
  if (file.open(QIODevice::ReadOnly) && file.size() <= qint64(kMaxHelpFileSize)) {
    const QByteArray bytes = file.readAll();
    loaded_ = help_.Parse(std::string_view(bytes.constData(), size_t(bytes.size())));
  }
  // When the file could not be opened, help_ still holds the topics of the file loaded before;
  // they must not appear under the new path.
  if (!loaded_) help_ = HelpFile();
  for (const HelpTopic& topic : help_.topics()) {
    auto* item = new QListWidgetItem(QString::fromStdString(topic.title), contents_);
    item->setData(Qt::UserRole, topic.context);
  }
  return loaded_;
}

QString HelpWindow::LinkHtml(int context) const {
  const HelpTopic* target = help_.Find(context);
  const QString title = target != nullptr && !target->title.empty()
                            ? Escaped(target->title)
                            : QStringLiteral("topic %1").arg(context);
  // The title is filled in last, so a "%1" inside it is not taken for a placeholder by a later
  // arg().
  return QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(kLinkScheme).arg(context).arg(title);
}

// Lines up to a blank one are joined with spaces into a paragraph: "a", "b", "", "c" becomes "a b"
// and "c".
QString HelpWindow::TopicHtml(const HelpTopic& topic) const {
  QString html = QStringLiteral("<h2>%1</h2>").arg(Escaped(topic.title));
  QString paragraph;
  auto flush = [&] {
    // Several blank lines in a row add no empty paragraphs.
    if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(paragraph);
    paragraph.clear();
  };
  for (const std::string& line : topic.lines) {
    if (line.empty()) {
      flush();
      continue;
    }
    if (!paragraph.isEmpty()) paragraph += QLatin1Char(' ');
    for (const HelpSpan& span : SplitHelpLine(line))
      paragraph += span.link != 0 ? LinkHtml(span.link) : Escaped(span.text);
  }
  // The last paragraph has no blank line after it, as Parse removes those at the end of a topic.
  flush();
  return html;
}

void HelpWindow::ShowTopic(int context) {
  shown_context_ = context;
  if (const HelpTopic* topic = help_.Find(context)) {
    text_->setHtml(TopicHtml(*topic));
    // Selects the topic's row when the page was reached by a link or from the program.
    // setCurrentRow raises neither the clicked nor the activated signal, so this does not call
    // ShowTopic again.
    for (int row = 0; row < contents_->count(); ++row)
      if (contents_->item(row)->data(Qt::UserRole).toInt() == context)
        contents_->setCurrentRow(row);
  } else if (!loaded_) {
    text_->setHtml(QStringLiteral("<h2>Help</h2><p>The help file %1 cannot be read.</p>")
                       .arg(file_.toHtmlEscaped()));
  } else {
    text_->setHtml(QStringLiteral("<h2>Help</h2><p>No help has been written for this topic "
                                  "yet (help context %1).</p><p>%2</p>")
                       .arg(context)
                       .arg(QStringLiteral("<a href=\"%1:0\">Contents</a>").arg(kLinkScheme)));
  }
  Present();
}

void HelpWindow::ShowContents() {
  shown_context_ = -1;
  QString html = QStringLiteral("<h2>Contents</h2>");
  if (!loaded_) {
    html += QStringLiteral("<p>The help file %1 cannot be read.</p>").arg(file_.toHtmlEscaped());
  } else {
    html += QStringLiteral("<ul>");
    // Context 0 is left out, because a link to "help:0" would lead back to this page.
    for (const HelpTopic& topic : help_.topics())
      if (topic.context != 0) html += QStringLiteral("<li>%1</li>").arg(LinkHtml(topic.context));
    html += QStringLiteral("</ul>");
  }
  text_->setHtml(html);
  contents_->clearSelection();
  Present();
}

void HelpWindow::Quit() {
  // Closing only hides the window; the object and its loaded file remain for the next Present.
  close();
}

void HelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

}  // namespace versara::shell
