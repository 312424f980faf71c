// Process-wide values a test changes (settings, bound entry points, board
// globals) held still for a scope: a fixture lists what it changes, each
// value is taken when it is listed and put back when the scope ends, the last
// listed first.
//
//     HeldValues held_;
//     void SetUp() override { held_.Hold(gnAreaEraser).Hold(gpfnShellExecute); }
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

class HeldValues
{
public:
    HeldValues() = default;
    ~HeldValues() { PutBack(); }
    HeldValues(const HeldValues&) = delete;
    HeldValues& operator=(const HeldValues&) = delete;

    template <class T> HeldValues& Hold(T& variable)
    {
        puts_.push_back([&variable, value = variable] { variable = value; });
        return *this;
    }
    // An atomic flag or counter is held by the value it holds.
    template <class T> HeldValues& Hold(std::atomic<T>& variable)
    {
        puts_.push_back([&variable, value = variable.load()] { variable = value; });
        return *this;
    }
    template <class T, std::size_t N> HeldValues& Hold(T (&array)[N])
    {
        puts_.push_back([&array, values = std::vector<T>(std::begin(array), std::end(array))] {
            std::copy(values.begin(), values.end(), std::begin(array));
        });
        return *this;
    }
    // Holds it and gives it a value for the scope.
    template <class T, class V> HeldValues& Hold(T& variable, V&& value)
    {
        Hold(variable);
        variable = std::forward<V>(value);
        return *this;
    }
    // A value reached through its accessors.
    template <class Get, class Set> HeldValues& HoldThrough(Get get, Set set)
    {
        puts_.push_back([set, value = get()] { set(value); });
        return *this;
    }

    // Puts every value back now; nothing is held afterwards.
    void PutBack()
    {
        while (!puts_.empty())
        {
            const std::function<void()> put = std::move(puts_.back());
            puts_.pop_back();
            put();
        }
    }

private:
    std::vector<std::function<void()>> puts_;
};
