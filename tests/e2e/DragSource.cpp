// A second X client for the end-to-end tests: a small window that, pressed, drags the files named
// on its command line (taken byte for byte) as a file manager does, as a list of file URLs. Built
// for Windows, it is a second Windows program under Wine, whose drag is the system's own (OLE),
// as Explorer's is.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
  public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(120, 80);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

  private:
    QList<QUrl> m_urls;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) {
#ifdef _WIN32
        // Under Wine (tests/windows) each name comes as the hexadecimal of its UTF-8, which no
        // ANSI code page of argv can spoil.
        urls << QUrl::fromLocalFile(QString::fromUtf8(QByteArray::fromHex(argv[i])));
#else
        urls << QUrl::fromEncoded("file://" + QByteArray(argv[i]).toPercentEncoding("/"));
#endif
    }
    DragSource source(urls);
    source.move(0, 0);
    source.show();
    return app.exec();
}
