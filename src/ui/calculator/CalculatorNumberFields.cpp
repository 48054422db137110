// The two number editors of the calculator, made and wired once the form exists.
#include "ui/calculator/CalculatorPanel.h"

#include "core/text/TextHelpers.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

void MakeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

}  // namespace

void CalculatorPanel::createNumberFields()
{
    nseVideoBitrate = new NumberField(pnBRVideo);
    nseVideoBitrate->setObjectName(QStringLiteral("nseVideoBitrate"));
    nseVideoBitrate->setAccessibleName(tr("Video bitrate in Mbps"));
    nseFileSize = new NumberField(pnFileSize);
    nseFileSize->setObjectName(QStringLiteral("nseFileSize"));
    nseFileSize->setAccessibleName(tr("File size in MB"));

    for (Label* caption : {lbBRAudio, lbBRVideo, lbLength, lbFileSize}) MakeBold(caption);
    meAudioBitratePCM->setGeometry(cbAudioBitrate->geometry());

    nseVideoBitrate->setAllowDecimalPoint(true);
    nseVideoBitrate->setMaxTypedLength(6);
    nseVideoBitrate->move(230, tbVideoBitrate->y());
    UseFieldLook(nseVideoBitrate);
    nseVideoBitrate->resize(60, nseVideoBitrate->height());
    nseVideoBitrate->onLeft = [this] { onVideoBitrateFieldLeft(); };
    nseVideoBitrate->detachUpDown();
    nseVideoBitrate->title()->setCaption(QStringLiteral("Mbps"));
    nseVideoBitrate->placeTitle();
    nseVideoBitrate->upDown()->setMin(-10000);
    nseVideoBitrate->upDown()->setMax(10000);
    nseVideoBitrate->upDown()->onChanging = [this](bool& allow, int value,
                                               UpDown::Direction direction) {
        onVideoBitrateStepping(allow, value, direction);
    };
    nseVideoBitrate->upDown()->onClicked = nullptr;
    nseVideoBitrate->upDown()->setObjectName(QStringLiteral("nseVideoBitrateUD"));
    nseVideoBitrate->upDown()->setAccessibleName(tr("Step the video bitrate"));

    nseFileSize->setMaxTypedLength(4);
    nseFileSize->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
    nseFileSize->move(230, tbFileSize->y());
    nseFileSize->resize(60, nseFileSize->height());
    UseFieldLook(nseFileSize);
    nseFileSize->onLeft = [this] { onFileSizeFieldLeft(); };
    nseFileSize->upDown()->onClicked = [this](UpDown::Button button) {
        onFileSizeArrowClicked(button);
    };
    nseFileSize->title()->setCaption(QStringLiteral("MB"));
    nseFileSize->placeTitle();
    nseFileSize->upDown()->setObjectName(QStringLiteral("nseFileSizeUD"));
    nseFileSize->upDown()->setAccessibleName(tr("Step the file size"));

    // The section colours are the panels' alone. The controls on them take the free colour as
    // their own: a lock then recolours just the panels, instead of every control on them, each
    // drawn afresh because the style's cached drawings are kept per palette.
    const QColor freeColor = FreeSectionColor();
    for (Panel* section : {pnBRVideo, pnLength, pnFileSize}) {
        for (QWidget* control : section->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->testAttribute(Qt::WA_SetPalette)) continue;  // the fields have their own
            QPalette p = control->palette();
            p.setColor(QPalette::Window, freeColor);
            control->setPalette(p);
        }
    }

    // Keyboard order in the video section: lock button, slider, editor, then the copy button.
    QWidget::setTabOrder(btnBitrate, tbVideoBitrate);
    QWidget::setTabOrder(tbVideoBitrate, nseVideoBitrate);
    QWidget::setTabOrder(nseVideoBitrate, btnBitrateCopyResult);

    wireEncoderFigures();
}
