#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVBoxLayout;

// One group of the group bar: a header that opens and closes it and, below, its buttons in display order.
class GrupoBarra : public QWidget
{
    Q_OBJECT

  public:
    GrupoBarra(const QString &nome, const QString &legenda, QWidget *parent = nullptr);

    QString legenda() const;
    QToolButton *cabecalho() const { return m_cabecalho; }
    // A new button at the end of the group, named nome.
    QPushButton *adicionarBotao(const QString &nome, const QString &legenda);
    const QList<QPushButton *> &botoes() const { return m_botoes; }

    bool aberto() const;
    void abrir();
    void fechar();

  signals:
    void abertoAlterado(bool aberto);

  private:
    void aplicar(bool aberto);

    QToolButton *m_cabecalho;
    QWidget *m_conteudo;
    QVBoxLayout *m_layoutConteudo;
    QList<QPushButton *> m_botoes;
};

// The group bar at the left of the main window in exclusive mode: opening one group closes the others;
// every group may be closed.
class BarraGrupos : public QWidget
{
    Q_OBJECT

  public:
    explicit BarraGrupos(QWidget *parent = nullptr);

    GrupoBarra *adicionarGrupo(const QString &nome, const QString &legenda);
    const QList<GrupoBarra *> &grupos() const { return m_grupos; }
    void fecharTodos();

  private:
    void aoAlterar(GrupoBarra *grupo, bool aberto);

    QVBoxLayout *m_layout;
    QList<GrupoBarra *> m_grupos;
};
