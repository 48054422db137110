#include "ui/calculator/EncoderFigureMenus.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/EncoderFigures.h"
#include "core/calculator/FittedBitrate.h"
#include "ui/calculator/FileSizeSection.h"
#include "ui/calculator/VideoSection.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/NumberField.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

namespace {

void setDescription(QWidget* field, const QString& text)
{
    if (field->toolTip() == text) return;
    field->setToolTip(text);
    field->setAccessibleDescription(text);
}

}  // namespace

EncoderFigureMenus::EncoderFigureMenus(Calculator& calculator, VideoSection& video,
                                       FileSizeSection& fileSize, QObject* parent)
    : QObject(parent), m_calculator(calculator), m_video(video), m_fileSize(fileSize)
{}

void EncoderFigureMenus::wire()
{
    QToolButton* copyButton = m_video.copyButton();
    copyButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(copyButton, &QWidget::customContextMenuRequested, this,
                   &EncoderFigureMenus::onCopyContextMenu);
    connectGuarded(m_fileSize.field(), &NumberField::contextMenuAboutToShow, this,
                   &EncoderFigureMenus::onFileSizeContextMenu);
    showDescriptions();
}

void EncoderFigureMenus::showDescriptions()
{
    if (!m_video.field() || !m_fileSize.field()) return;  // the set-up has not made them yet
    const QLocale locale = descriptionLocale(QLocale());
    const Calculator& c = m_calculator;
    QString video =
        videoBitrateDescription(mbpsSteps(c.videoBitrate(), c.position(Calculator::Video)),
                                encoderBitrateOf(c.videoBitrate(), c.audioBitrate()), locale);
    const FileSizeBytes size = fileSizeOf(c.fileSize());
    video +=
        QLatin1Char('\n') + fittedBitrateDescription(fittedBitrateOf(m_container, c), size, locale);
    if (!m_videoFieldNote.isEmpty()) video += QLatin1Char('\n') + m_videoFieldNote;
    setDescription(m_video.field(), video);
    setDescription(m_fileSize.field(), fileSizeDescription(size, locale));
}

void EncoderFigureMenus::setVideoFieldNote(const QString& note)
{
    if (note == m_videoFieldNote) return;
    m_videoFieldNote = note;
    showDescriptions();
}

QMenu* EncoderFigureMenus::bitrateCopyMenu()
{
    QToolButton* copyButton = m_video.copyButton();
    auto* menu = new QMenu(copyButton);
    menu->setObjectName(QStringLiteral("bitrateCopyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);

    // The first entry is the button's own copy, taken by the same route as a click.
    QAction* asClicked =
        menu->addAction(QStringLiteral("Copy %1 (Mbps)").arg(m_video.field()->text()));
    connect(asClicked, &QAction::triggered, copyButton, &QToolButton::click);

    // Encoders read plain digits: the copied numbers carry no group separator in any locale.
    const EncoderBitrate bitrate =
        encoderBitrateOf(m_calculator.videoBitrate(), m_calculator.audioBitrate());
    const QString kbit = QString::number(bitrate.videoKbit());
    const auto addCopy = [this, menu](const QString& caption, const QString& copied) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this,
                [copied] { QGuiApplication::clipboard()->setText(copied); });
    };
    addCopy(QStringLiteral("Copy %1 (kbit/s for encoders)").arg(kbit), kbit);
    addCopy(QStringLiteral("Copy -b:v %1k (ffmpeg)").arg(kbit),
            QStringLiteral("-b:v %1k").arg(kbit));
    addFittedEntries(menu);
    emit bitrateCopyMenuMade(menu);
    return menu;
}

void EncoderFigureMenus::addFittedEntries(QMenu* menu)
{
    const FittedBitrate fitted = fittedBitrateOf(m_container, m_calculator);
    QAction* fit = menu->addAction(fittedCopyCaption(fitted));
    fit->setObjectName(QStringLiteral("fittedCopyEntry"));
    if (fitted.fit.fits) {
        connect(fit, &QAction::triggered, this, [copied = fittedCopyText(fitted)] {
            QGuiApplication::clipboard()->setText(copied);
        });
    } else {
        fit->setEnabled(false);
        fit->setToolTip(unfittedReason());
        menu->setToolTipsVisible(true);
    }

    auto* choice = new QMenu(QStringLiteral("Container"), menu);
    choice->setObjectName(QStringLiteral("encoderContainerMenu"));
    auto* group = new QActionGroup(choice);
    for (const Container container : encoder::menuContainers()) {
        QAction* entry = choice->addAction(QStringLiteral("for %1").arg(
            QString::fromUtf8(encoder::containerInfo(container).caption)));
        entry->setCheckable(true);
        entry->setChecked(container == m_container);
        group->addAction(entry);
        connectGuarded(entry, &QAction::triggered, this,
                       [this, container] { chooseContainer(container); });
    }
    menu->addSeparator();
    menu->addMenu(choice);
}

std::optional<Container> EncoderFigureMenus::chosenContainer() const
{
    if (!m_chosen) return std::nullopt;
    return m_container;
}

void EncoderFigureMenus::chooseContainer(Container container)
{
    m_chosen = true;
    showContainer(container);
}

void EncoderFigureMenus::showContainer(Container container)
{
    if (container == m_container) return;
    m_container = container;
    showDescriptions();
    emit containerChanged(container);
}

void EncoderFigureMenus::onCopyContextMenu(const QPoint& pos)
{
    // An entry still being typed is applied first, as leaving the field applies it, so that the
    // menu offers the numbers the calculator then holds.
    QToolButton* copyButton = m_video.copyButton();
    if (m_video.field()->hasFocus() || m_fileSize.field()->hasFocus())
        copyButton->setFocus(Qt::MouseFocusReason);
    // A rejected entry leaves the field empty, coloured and focused: nothing to copy yet.
    if (m_video.field()->text().isEmpty()) return;
    bitrateCopyMenu()->popup(copyButton->mapToGlobal(pos));
}

void EncoderFigureMenus::onFileSizeContextMenu(QMenu* menu)
{
    auto* fit = new QMenu(QStringLiteral("Fit a medium"), menu);
    fit->setObjectName(QStringLiteral("fitMediumMenu"));
    fit->setToolTipsVisible(true);
    const QLocale locale = descriptionLocale(QLocale());
    const int largest = m_calculator.slider(Calculator::FileSize).maximum();
    for (const Medium& medium : media()) {
        QAction* action = fit->addAction(medium.caption());
        const int megabytes = medium.megabytes();
        if (megabytes > largest) {
            action->setEnabled(false);
            action->setToolTip(QStringLiteral("Larger than the largest file size (%1 MB): raise "
                                              "it under File ▸ Options")
                                   .arg(largest));
        } else {
            action->setToolTip(
                QStringLiteral("Holds %1 bytes").arg(locale.toString(medium.capacityBytes)));
        }
        connectGuarded(action, &QAction::triggered, this,
                       [this, megabytes] { m_fileSize.enterMegabytes(megabytes); });
    }
    // The computed size is the calculator's to set while its section is locked.
    if (m_calculator.lock() == Calculator::FileSize) {
        fit->setEnabled(false);
        fit->menuAction()->setToolTip(
            QStringLiteral("The file size is computed while its section is locked"));
        menu->setToolTipsVisible(true);
    }
    QAction* first = menu->actions().value(0);
    menu->insertMenu(first, fit);
    menu->insertSeparator(first);
}
