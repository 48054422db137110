#include "ui/calculator/OptionsPanel.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/LimitRules.h"
#include "ui/calculator/FormParts.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"

#include <QPushButton>

OptionsPanel::OptionsPanel(Calculator& calculator, QWidget* parent)
    : Panel(parent), m_calculator(calculator)
{
    setObjectName(QStringLiteral("optionsPanel"));
    setAccessibleName(tr("Options"));
    useFormFont(this);
    setColor(Qt::black);
    hide();

    m_videoMaxCaption = makeCaption(this, QStringLiteral("videoBitrateLimitsCaption"),
                                    QStringLiteral("Video bitrate limits"), 20, 7);
    m_lengthMaxCaption = makeCaption(this, QStringLiteral("lengthMaximumCaption"),
                                     QStringLiteral("Max length (hours)"), 20, 53);
    m_fileSizeMaxCaption = makeCaption(this, QStringLiteral("fileSizeMaximumCaption"),
                                       QStringLiteral("Max File size"), 157, 7);
    m_fpsCaption = makeCaption(this, QStringLiteral("frameRateCaption"),
                               QStringLiteral("Frames per second"), 157, 53);

    m_videoMaxList =
        makeList(this, QStringLiteral("videoBitrateLimitsList"),
                 QStringLiteral("Video bitrate limits"),
                 {QStringLiteral("0.0000 - 9.9999"), QStringLiteral("1.5000 - 9.0000")},
                 QRect(20, 21, 110, 21));
    QStringList hours;
    for (int i = 0; i < LimitRules::kLengthItems; ++i)
        hours << QString::number(LimitRules::lengthMaximumOfItem(i) / 3600);
    m_lengthMaxList = makeList(this, QStringLiteral("lengthMaximumList"),
                               QStringLiteral("Max length (hours)"), hours, QRect(20, 67, 110, 21));
    QStringList sizes;
    for (int i = 0; i < LimitRules::kFileSizeItems; ++i)
        sizes << QString::number(LimitRules::fileSizeMaximumOfItem(i));
    m_fileSizeMaxList = makeList(this, QStringLiteral("fileSizeMaximumList"),
                                 QStringLiteral("Max File size"), sizes, QRect(157, 21, 110, 21));
    QStringList rates;
    for (int fps : LimitRules::kFrameRates) rates << QString::number(fps);
    m_fpsList = makeList(this, QStringLiteral("frameRateList"), QStringLiteral("Frames per second"),
                         rates, QRect(157, 67, 110, 21));
    m_videoMaxCaption->setBuddy(m_videoMaxList);
    m_lengthMaxCaption->setBuddy(m_lengthMaxList);
    m_fileSizeMaxCaption->setBuddy(m_fileSizeMaxList);
    m_fpsCaption->setBuddy(m_fpsList);
    showLimits();
    connectGuarded(m_videoMaxList, &DropDownList::picked, this,
                   [this] { m_calculator.pickVideoRange(m_videoMaxList->itemIndex()); });
    connectGuarded(m_lengthMaxList, &DropDownList::picked, this,
                   [this] { m_calculator.pickLengthMaximum(m_lengthMaxList->itemIndex()); });
    connectGuarded(m_fileSizeMaxList, &DropDownList::picked, this,
                   [this] { m_calculator.pickFileSizeMaximum(m_fileSizeMaxList->itemIndex()); });
    connectGuarded(m_fpsList, &DropDownList::picked, this,
                   [this] { m_calculator.pickFrameRate(m_fpsList->itemIndex()); });

    m_okButton = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("okButton"),
                       tr("Close the options"));
    m_okButton->setGeometry(257, 168, 75, 25);
    connectGuarded(m_okButton, &QPushButton::clicked, this, &QWidget::hide);

    // Tab order: OK, then the video range, the length, the frame rate and the file size.
    QWidget::setTabOrder(m_okButton, m_videoMaxList);
    QWidget::setTabOrder(m_videoMaxList, m_lengthMaxList);
    QWidget::setTabOrder(m_lengthMaxList, m_fpsList);
    QWidget::setTabOrder(m_fpsList, m_fileSizeMaxList);

    connect(&m_calculator, &Calculator::limitsChanged, this, &OptionsPanel::showLimits);
}

void OptionsPanel::open()
{
    show();
    raise();
}

void OptionsPanel::showLimits()
{
    m_videoMaxList->setItemIndex(m_calculator.videoRangeItem());
    m_lengthMaxList->setItemIndex(m_calculator.lengthMaximumItem());
    m_fileSizeMaxList->setItemIndex(m_calculator.fileSizeMaximumItem());
    m_fpsList->setItemIndex(m_calculator.frameRateItem());
}
