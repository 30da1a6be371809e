#pragma once

// A test of what the permission bits refuse, run as root: root writes wherever they say no, so while this
// guard lives the process is an ordinary user (real and effective ids of nobody, 65534), and root again
// afterwards (the saved id stays root's). A process that is not root stays as it is. The files the test
// reads must be open to others (a folder of 0755 on the way, 0777 where the user is to write).

#include <QFileDevice>

#include <sys/types.h>
#include <unistd.h>

class UsuarioComum
{
  public:
    UsuarioComum()
    {
        if (::geteuid() != 0)
            return;
        m_grupo = ::setresgid(NINGUEM, NINGUEM, 0) == 0;
        m_usuario = m_grupo && ::setresuid(NINGUEM, NINGUEM, 0) == 0;
    }
    ~UsuarioComum()
    {
        // The user first: only root may give the group back.
        if (m_usuario && ::setresuid(0, 0, 0) != 0)
            return;
        if (m_grupo)
            (void)::setresgid(0, 0, 0);
    }
    UsuarioComum(const UsuarioComum &) = delete;
    UsuarioComum &operator=(const UsuarioComum &) = delete;

    // Whether the permission bits hold for the process now (false: still root, the switch refused).
    bool ativo() const { return ::geteuid() != 0; }

    // Read and enter for everyone (0555), and write too with gravacao (0777).
    static QFileDevice::Permissions paraTodos(bool gravacao)
    {
        using P = QFileDevice::Permission;
        QFileDevice::Permissions p =
            P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
        if (gravacao)
            p |= P::WriteOwner | P::WriteGroup | P::WriteOther;
        return p;
    }

  private:
    static constexpr uid_t NINGUEM = 65534;
    bool m_grupo = false;
    bool m_usuario = false;
};
