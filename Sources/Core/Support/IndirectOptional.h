#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace velkin {

// An optional value kept on the heap rather than inside its owner, with
// std::optional's face and a value's semantics: a copy copies the value, two
// compare equal when both are empty or both hold equal values. For a large
// value that few owners hold (the agent run of one message in twenty), so
// that the owners that hold none stay small: a pointer's size instead of the
// value's. A moved-from holder is empty.
template<typename T>
class IndirectOptional {
public:
    using value_type = T;

    IndirectOptional() = default;
    IndirectOptional(std::nullopt_t) { }
    IndirectOptional(T value) : m_value(std::make_unique<T>(std::move(value))) { }
    IndirectOptional(std::optional<T> value)
    {
        if (value)
            m_value = std::make_unique<T>(std::move(*value));
    }
    IndirectOptional(const IndirectOptional& other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr)
    {
    }
    IndirectOptional(IndirectOptional&&) noexcept = default;

    IndirectOptional& operator=(const IndirectOptional& other)
    {
        if (!other.m_value)
            m_value.reset();
        else if (m_value)
            *m_value = *other.m_value;
        else
            m_value = std::make_unique<T>(*other.m_value);
        return *this;
    }
    IndirectOptional& operator=(IndirectOptional&&) noexcept = default;
    IndirectOptional& operator=(std::nullopt_t)
    {
        m_value.reset();
        return *this;
    }
    IndirectOptional& operator=(T value)
    {
        if (m_value)
            *m_value = std::move(value);
        else
            m_value = std::make_unique<T>(std::move(value));
        return *this;
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }

    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }

    // Throws std::bad_optional_access when empty, as std::optional does.
    T& value()
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    const T& value() const { return const_cast<IndirectOptional&>(*this).value(); }

    template<typename... Arguments>
    T& emplace(Arguments&&... arguments)
    {
        m_value = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        return *m_value;
    }
    void reset() { m_value.reset(); }

    // The value as a std::optional, a copy.
    std::optional<T> toOptional() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }

    bool operator==(const IndirectOptional& other) const
    {
        return m_value && other.m_value ? *m_value == *other.m_value : m_value == other.m_value;
    }
    bool operator==(std::nullopt_t) const { return !m_value; }

private:
    std::unique_ptr<T> m_value;
};

} // namespace velkin
