#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace vossel {

// Base of every typed error of the system. Each error enumeration is a class derived from
// this one holding its `Case` (and payload); userText() gives the fixed Korean text, which
// is also the key under which a translated text would be looked up.
class VosselError : public std::exception
{
public:
    virtual QString userText() const = 0;
    const char *what() const noexcept override;

private:
    mutable QByteArray m_what;
};

// Declares `class Name : public VosselError` whose cases carry no payload:
//   class SomeError : public CaseError<SomeError, SomeErrorCase> { … text(Case) … };
// Errors with payloads derive from VosselError directly.
template<typename Derived, typename CaseEnum>
class CaseError : public VosselError
{
public:
    using Case = CaseEnum;
    explicit CaseError(Case c) : m_case(c) {}
    Case code() const { return m_case; }
    QString userText() const override { return Derived::text(m_case); }
    friend bool operator==(const CaseError &a, const CaseError &b) { return a.m_case == b.m_case; }

private:
    Case m_case;
};

} // namespace vossel
