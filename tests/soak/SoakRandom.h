#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <initializer_list>
#include <random>

// The soak's one source of chance. The Mersenne Twister's output is fixed by the standard, and
// the draws below are our own, so a seed replays the same actions with every library.
class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : m_engine(seed) {}

    // A whole number in lo..hi, both included.
    int Between(int lo, int hi)
    {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(m_engine() % span));
    }

    bool Percent(int chance) { return Between(1, 100) <= chance; }

    template <class T>
    T OneOf(std::initializer_list<T> choices)
    {
        return choices.begin()[Between(0, static_cast<int>(choices.size()) - 1)];
    }

  private:
    std::mt19937_64 m_engine;
};

// A seed or a count given in the environment, to replay or lengthen a run; `fallback` otherwise.
inline std::uint64_t NumberFromEnvironment(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}
