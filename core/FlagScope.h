#pragma once
// Raises a flag for as long as a scope runs and puts back what it was on every
// way out: re-entry guards, and "these notifications are our own" while a
// window writes its controls.

class CFlagScope {
public:
    explicit CFlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = m_old; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
