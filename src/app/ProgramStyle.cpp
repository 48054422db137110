#include "app/ProgramStyle.h"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// An icon that asks the style for itself when first asked for pixels or sizes.
class StandardIconOnDemand final : public QIconEngine {
  public:
    StandardIconOnDemand(const QStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which)
    {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    // `size` is in device pixels, the logical size times `scale`.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QIconEngine* clone() const override { return new StandardIconOnDemand(*this); }

    QString key() const override { return QStringLiteral("StandardIconOnDemand"); }

  private:
    const QIcon& icon()
    {
        if (!m_taken) {
            m_taken = true;
            if (m_style) m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_taken = false;
    QIcon m_icon;
};

class ProgramStyle final : public QProxyStyle {
  public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // The overflow buttons of menu bars and tool bars ask with neither an option nor a
        // widget that would change the picture.
        if ((which == SP_ToolBarHorizontalExtensionButton ||
             which == SP_ToolBarVerticalExtensionButton) &&
            option == nullptr)
            return QIcon(new StandardIconOnDemand(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QStyle* createProgramStyle()
{
    return new ProgramStyle;
}
