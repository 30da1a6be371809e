#pragma once

#include <QDialog>
#include <QPointer>

#include <type_traits>
#include <utility>

// A dialog that a routine shows modally and reads afterwards, held so that its window may go while it runs.
//
// A dialog made with a parent is one of the parent's children: when the parent is freed while the dialog's
// event loop runs (a work area closed behind it), Qt frees the dialog with it. A dialog declared on the
// stack, or held by std::unique_ptr, would then be freed a second time when the routine leaves its scope.
// This holder makes the dialog on the heap and watches it: leaving the scope frees the dialog only when it
// still lives.
//
//     DialogoLocal<TFrmLocEmpresa> dlg(this);
//     dlg->abrir();
//     if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
//         empresa = dlg->campo(QStringLiteral("EMPRESA")).toInt();
//     if (!dlg.vivo())
//         return; // gone with its parent, this window: nothing of it is touched
//     Entidade->setFocus();
//
// exec() answers QDialog::Rejected (ResultadoModal::Nenhum) when the dialog is gone, so a check for Ok never
// reads a freed dialog. A dialog gone after exec() went with its parent, and the routine's own window with
// it: a routine that touches its window after the dialog whatever the result (the focus, a label) asks
// vivo() first. The dialog is reached through -> (or dialogo()) before exec(), to prepare it, and after it
// only behind an accepted result or vivo().
//
// The dialog keeps everything a dialog on the stack had: its parent (centring, icon, modality), its
// arguments, its result codes. The holder is neither copied nor moved; only it frees the dialog.
template <typename T> class DialogoLocal
{
    static_assert(std::is_base_of_v<QDialog, T>, "DialogoLocal holds dialogs");

  public:
    // Makes the dialog with the arguments of its constructor, its parent among them.
    template <typename... Argumentos>
    explicit DialogoLocal(Argumentos &&...argumentos)
        : m_dialogo(new T(std::forward<Argumentos>(argumentos)...))
    {
    }

    // Takes over a dialog that a factory made (null: none, and exec() answers Rejected).
    static DialogoLocal adotar(T *dialogo) { return DialogoLocal(Adocao{}, dialogo); }

    ~DialogoLocal() { delete m_dialogo.data(); }

    DialogoLocal(const DialogoLocal &) = delete;
    DialogoLocal &operator=(const DialogoLocal &) = delete;

    // The dialog's own exec(); Rejected when the dialog is gone, before or during its event loop.
    int exec() { return m_dialogo ? m_dialogo->exec() : int(QDialog::Rejected); }

    // False once the dialog went with its parent.
    bool vivo() const { return !m_dialogo.isNull(); }

    // The dialog; null once it is gone.
    T *dialogo() const { return m_dialogo.data(); }
    T *operator->() const { return m_dialogo.data(); }
    T &operator*() const { return *m_dialogo; }

  private:
    struct Adocao {
    };
    DialogoLocal(Adocao, T *dialogo) : m_dialogo(dialogo) {}

    QPointer<T> m_dialogo;
};
