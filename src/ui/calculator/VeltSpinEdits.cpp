// The two number editors of the calculator, made and wired once the form exists.
#include "ui/calculator/TfrmVelt.h"

#include "ui/calculator/FieldLook.h"
#include "ui/controls/TdpNumSpinEdit.h"
#include "core/text/TextHelpers.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TrackBar.h"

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

void TfrmVelt::CreateSpinEdits()
{
    nseVideoBitrate = new TdpNumSpinEdit(pnBRVideo);
    nseVideoBitrate->setObjectName(QStringLiteral("nseVideoBitrate"));
    nseVideoBitrate->setAccessibleName(tr("Video bitrate in Mbps"));
    nseFileSize = new TdpNumSpinEdit(pnFileSize);
    nseFileSize->setObjectName(QStringLiteral("nseFileSize"));
    nseFileSize->setAccessibleName(tr("File size in MB"));

    for (Label* caption : {lbBRAudio, lbBRVideo, lbLength, lbFileSize}) MakeBold(caption);
    meAudioBitratePCM->setGeometry(cbAudioBitrate->geometry());

    nseVideoBitrate->setAllowDecPoint(true);
    nseVideoBitrate->setMaxLength(6);
    nseVideoBitrate->move(230, tbVideoBitrate->y());
    UseFieldLook(nseVideoBitrate);
    nseVideoBitrate->resize(60, nseVideoBitrate->height());
    nseVideoBitrate->OnExit = [this](QObject* sender) { OonExit_nseVideoBitrate(sender); };
    nseVideoBitrate->DetachUpDown();
    nseVideoBitrate->Title->setCaption(QStringLiteral("Mbps"));
    nseVideoBitrate->PlaceTitle();
    nseVideoBitrate->UD->setMin(-10000);
    nseVideoBitrate->UD->setMax(10000);
    nseVideoBitrate->UD->OnChangingEx = [this](QObject* sender, bool& allow, int value,
                                               UpDown::Direction direction) {
        OonChangingEx_nseVideoBitrate(sender, allow, value, direction);
    };
    nseVideoBitrate->UD->OnClick = nullptr;
    nseVideoBitrate->UD->setObjectName(QStringLiteral("nseVideoBitrateUD"));
    nseVideoBitrate->UD->setAccessibleName(tr("Step the video bitrate"));

    nseFileSize->setMaxLength(4);
    nseFileSize->UD->setMax(9999);
    nseFileSize->move(230, tbFileSize->y());
    nseFileSize->resize(60, nseFileSize->height());
    UseFieldLook(nseFileSize);
    nseFileSize->OnExit = [this](QObject* sender) { OonChange_nseFileSize(sender); };
    nseFileSize->UD->OnClick = [this](QObject* sender, UpDown::Button button) {
        OonClicknseFileSize(sender, button);
    };
    nseFileSize->Title->setCaption(QStringLiteral("MB"));
    nseFileSize->PlaceTitle();
    nseFileSize->UD->setObjectName(QStringLiteral("nseFileSizeUD"));
    nseFileSize->UD->setAccessibleName(tr("Step the file size"));

    // The section colours are the panels' alone. The controls on them take the free colour as
    // their own: a lock then recolours just the panels, instead of every control on them, each
    // drawn afresh because the style's cached drawings are kept per palette.
    const QColor freeColor = ColorFromValue(HexToColor(QStringLiteral("294d30")));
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

    WireEncoderFigures();
}
