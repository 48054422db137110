#pragma once

// A calculator engine set up as the program sets one up, and a log of what it tells its
// observers, for tests that follow a chain step by step.
#include "core/calculator/Calculator.h"
#include "support/QtPrinters.h"
#include "support/VeltStates.h"

#include <QMetaEnum>
#include <QStringList>

#include <gtest/gtest.h>

#include <exception>

// Every notification as one word: "position video", "shown length", "lock 3", "range size" …
class CalculatorLog {
  public:
    explicit CalculatorLog(Calculator& calculator)
    {
        const auto name = [](Calculator::Section s) {
            return QString::fromLatin1(QMetaEnum::fromType<Calculator::Section>().valueToKey(s));
        };
        QObject::connect(&calculator, &Calculator::rangeChanged, &calculator,
                         [this, name](Calculator::Section s) { m_lines << "range " + name(s); });
        QObject::connect(&calculator, &Calculator::positionChanged, &calculator,
                         [this, name](Calculator::Section s) { m_lines << "position " + name(s); });
        QObject::connect(&calculator, &Calculator::sectionShown, &calculator,
                         [this, name](Calculator::Section s) { m_lines << "shown " + name(s); });
        QObject::connect(&calculator, &Calculator::lockChanged, &calculator,
                         [this](int lock) { m_lines << QStringLiteral("lock %1").arg(lock); });
        QObject::connect(&calculator, &Calculator::audioChanged, &calculator,
                         [this] { m_lines << QStringLiteral("audio"); });
        QObject::connect(&calculator, &Calculator::limitsChanged, &calculator,
                         [this] { m_lines << QStringLiteral("limits"); });
        QObject::connect(&calculator, &Calculator::quantitiesChanged, &calculator,
                         [this] { ++m_quantities; });
    }

    // The notifications about sliders and sections, in order; the rest are counted or left out.
    QStringList Lines(const QString& prefix = {}) const { return m_lines.filter(prefix); }
    int Count(const QString& line) const { return static_cast<int>(m_lines.count(line)); }
    int QuantityNotifications() const { return m_quantities; }
    void Clear()
    {
        m_lines.clear();
        m_quantities = 0;
    }

  private:
    QStringList m_lines;
    int m_quantities = 0;
};

class CalculatorTest : public ::testing::Test {
  protected:
    // Restores a state and brings everything up to date, as a start of the program does.
    void Start(const VeltSettings& settings)
    {
        calc.setTotalBitrate(1.0);
        calc.setAudioBitrate(1.0);
        calc.setVideoBitrate(1.0);
        calc.setLength(1.0);
        calc.setFileSize(1.0);
        calc.applySettings(settings);
        calc.bringUpToDate([this](const std::function<void()>& step) { Guarded(step); });
        log.Clear();
    }

    // Runs one user action as the program's error report does: a failure ends the action.
    template <class Action>
    void Guarded(Action&& action)
    {
        try {
            action();
        } catch (const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        }
    }

    static VeltSettings Muted()
    {
        VeltSettings s;
        s.audioStreams = 0;
        return s;
    }

    int Video() const { return calc.position(Calculator::Video); }
    int Length() const { return calc.position(Calculator::Length); }
    int Size() const { return calc.position(Calculator::FileSize); }

    Calculator calc;
    CalculatorLog log{calc};
    QStringList failures;
};
