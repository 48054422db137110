// The calculator's numbers as encoders and media count them: the fields' tooltips, the copy
// button's context menu with the figure fitted to a container, and the file-size field's "Fit a
// medium" menu. The menus are made when they are opened, with the numbers of that moment.
#include "ui/calculator/CalculatorPanel.h"

#include "core/calculator/EncoderFigures.h"
#include "core/calculator/FittedBitrate.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QActionGroup>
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

void CalculatorPanel::wireEncoderFigures()
{
    m_copyButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(m_copyButton, &QWidget::customContextMenuRequested, this,
                   &CalculatorPanel::onCopyContextMenu);
    connectGuarded(m_fileSizeField, &NumberField::contextMenuAboutToShow, this,
                   &CalculatorPanel::onFileSizeContextMenu);
    showEncoderFigures();
}

void CalculatorPanel::showEncoderFigures()
{
    if (!m_videoField || !m_fileSizeField) return;  // the set-up has not made the fields yet
    const QLocale locale = descriptionLocale(QLocale());
    const Calculator& c = m_calculator;
    QString video =
        videoBitrateDescription(mbpsSteps(c.videoBitrate(), c.position(Calculator::Video)),
                                encoderBitrateOf(c.videoBitrate(), c.audioBitrate()), locale);
    const FileSizeBytes size = fileSizeOf(c.fileSize());
    video += QLatin1Char('\n') +
             fittedBitrateDescription(fittedBitrateOf(m_encoderContainer, c), size, locale);
    if (!m_videoFieldNote.isEmpty()) video += QLatin1Char('\n') + m_videoFieldNote;
    setDescription(m_videoField, video);
    setDescription(m_fileSizeField, fileSizeDescription(size, locale));
}

void CalculatorPanel::setVideoFieldNote(const QString& note)
{
    if (note == m_videoFieldNote) return;
    m_videoFieldNote = note;
    showEncoderFigures();
}

QMenu* CalculatorPanel::bitrateCopyMenu()
{
    auto* menu = new QMenu(m_copyButton);
    menu->setObjectName(QStringLiteral("bitrateCopyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);

    // The first entry is the button's own copy, taken by the same route as a click.
    QAction* asClicked =
        menu->addAction(QStringLiteral("Copy %1 (Mbps)").arg(m_videoField->text()));
    connect(asClicked, &QAction::triggered, m_copyButton, &QToolButton::click);

    // Encoders read plain digits: the copied numbers carry no group separator in any locale.
    const EncoderBitrate bitrate = encoderBitrateOf(m_calculator.videoBitrate(), m_calculator.audioBitrate());
    const QString kbit = QString::number(bitrate.videoKbit());
    const auto addCopy = [this, menu](const QString& caption, const QString& copied) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this,
                [copied] { QGuiApplication::clipboard()->setText(copied); });
    };
    addCopy(QStringLiteral("Copy %1 (kbit/s for encoders)").arg(kbit), kbit);
    addCopy(QStringLiteral("Copy -b:v %1k (ffmpeg)").arg(kbit), QStringLiteral("-b:v %1k").arg(kbit));
    addFittedEntries(menu);
    emit bitrateCopyMenuMade(menu);
    return menu;
}

void CalculatorPanel::addFittedEntries(QMenu* menu)
{
    const FittedBitrate fitted = fittedBitrateOf(m_encoderContainer, m_calculator);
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
    for (const Container container : menuContainers()) {
        QAction* entry = choice->addAction(
            QStringLiteral("for %1").arg(QString::fromUtf8(containerInfo(container).caption)));
        entry->setCheckable(true);
        entry->setChecked(container == m_encoderContainer);
        group->addAction(entry);
        connectGuarded(entry, &QAction::triggered, this,
                       [this, container] { chooseEncoderContainer(container); });
    }
    menu->addSeparator();
    menu->addMenu(choice);
}

void CalculatorPanel::chooseEncoderContainer(Container container)
{
    m_encoderContainerChosen = true;
    setEncoderContainer(container);
}

void CalculatorPanel::setEncoderContainer(Container container)
{
    if (container == m_encoderContainer) return;
    m_encoderContainer = container;
    showEncoderFigures();
    emit encoderContainerChanged(container);
}

void CalculatorPanel::onCopyContextMenu(const QPoint& pos)
{
    // An entry still being typed is applied first, as leaving the field applies it, so that the
    // menu offers the numbers the calculator then holds.
    if (m_videoField->hasFocus() || m_fileSizeField->hasFocus())
        m_copyButton->setFocus(Qt::MouseFocusReason);
    // A rejected entry leaves the field empty, coloured and focused: nothing to copy yet.
    if (m_videoField->text().isEmpty()) return;
    bitrateCopyMenu()->popup(m_copyButton->mapToGlobal(pos));
}

void CalculatorPanel::onFileSizeContextMenu(QMenu* menu)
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
                       [this, megabytes] { fitMedium(megabytes); });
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

void CalculatorPanel::fitMedium(int megabytes)
{
    m_fileSizeField->setText(QString::number(megabytes));
    onFileSizeFieldLeft();
}
