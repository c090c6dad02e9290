#pragma once
// One setting of the clocks (time scale, fixed step, longest frame, steps per
// frame). It reads and assigns like the plain number it stands for, and
// refuses a value outside its range (NaN included): the refusal is logged and
// the setting keeps the value it had, so the frame loop always ends.
namespace engine {

/// Writes the log line for a refused value (kept out of this header: logging pulls in streams).
void LogRefusedTimeSetting(const char* name, double value, double least, double most);

template <class T>
class TimeSetting {
public:
    constexpr TimeSetting(const char* name, T value, T least, T most)
        : name_(name), value_(value), least_(least), most_(most) {}
    TimeSetting(const TimeSetting&) = default;
    /// Takes the other setting's value, checked against this setting's range.
    TimeSetting& operator=(const TimeSetting& other) { return *this = other.value_; }
    TimeSetting& operator=(T value) {
        if (value >= least_ && value <= most_)  // false for NaN
            value_ = value;
        else
            LogRefusedTimeSetting(name_, static_cast<double>(value), static_cast<double>(least_),
                                  static_cast<double>(most_));
        return *this;
    }
    operator T() const { return value_; }  // NOLINT: reads as the number it holds
    T value() const { return value_; }
    T least() const { return least_; }
    T most() const { return most_; }

private:
    const char* name_;
    T value_;
    T least_;
    T most_;
};

}  // namespace engine
