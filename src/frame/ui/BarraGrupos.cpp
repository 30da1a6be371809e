/*
 * Builds a vertical bar of collapsible button groups in which the header button's checked state is
 * the one record of whether a group is open. A click, abrir or fechar changes that state; the
 * header's toggled signal then shows or hides the content and emits abertoAlterado, to which the
 * bar responds by closing the other groups.
 */
#include "BarraGrupos.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

GrupoBarra::GrupoBarra(const QString &nome, const QString &legenda, QWidget *parent) : QWidget(parent)
{
    setObjectName(nome);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_cabecalho = new QToolButton(this);
    m_cabecalho->setObjectName(nome + QStringLiteral("Cabecalho"));
    m_cabecalho->setText(legenda);
    m_cabecalho->setCheckable(true);
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont fonte = m_cabecalho->font();
    fonte.setBold(true);
    m_cabecalho->setFont(fonte);
    layout->addWidget(m_cabecalho);

    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(nome + QStringLiteral("Conteudo"));
    m_layoutConteudo = new QVBoxLayout(m_conteudo);
    m_layoutConteudo->setContentsMargins(6, 4, 6, 4);
    m_layoutConteudo->setSpacing(3);
    layout->addWidget(m_conteudo);

    connect(m_cabecalho, &QToolButton::toggled, this, [this](bool marcado) {
        aplicar(marcado);
        emit abertoAlterado(marcado);
    });
    // A new header is unchecked and has emitted no toggled, so the arrow and the hidden content
    // are set directly.
    aplicar(false);
}

QString GrupoBarra::legenda() const
{
    return m_cabecalho->text();
}

QPushButton *GrupoBarra::adicionarBotao(const QString &nome, const QString &legenda)
{
    auto *botao = new QPushButton(legenda, m_conteudo);
    botao->setObjectName(nome);
    botao->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
    m_layoutConteudo->addWidget(botao);
    m_botoes.append(botao);
    return botao;
}

bool GrupoBarra::aberto() const
{
    return m_cabecalho->isChecked();
}

void GrupoBarra::abrir()
{
    // setChecked signals only a change: opening a group already open emits nothing and leaves the
    // others alone.
    m_cabecalho->setChecked(true);
}

void GrupoBarra::fechar()
{
    m_cabecalho->setChecked(false);
}

void GrupoBarra::aplicar(bool aberto)
{
    m_cabecalho->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    m_conteudo->setVisible(aberto);
}

BarraGrupos::BarraGrupos(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

GrupoBarra *BarraGrupos::adicionarGrupo(const QString &nome, const QString &legenda)
{
    auto *grupo = new GrupoBarra(nome, legenda, this);
    // The constructor's stretch must stay last to keep the groups at the top: with two groups
    // count() is 3, and the new one goes in at 2.
    m_layout->insertWidget(m_layout->count() - 1, grupo);
    m_grupos.append(grupo);
    connect(grupo, &GrupoBarra::abertoAlterado, this,
            [this, grupo](bool aberto) { aoAlterar(grupo, aberto); });
    return grupo;
}

void BarraGrupos::fecharTodos()
{
    for (GrupoBarra *g : std::as_const(m_grupos))
        g->fechar();
}

void BarraGrupos::aoAlterar(GrupoBarra *grupo, bool aberto)
{
    // Each group closed below comes back here with aberto false; returning at once ends the chain
    // and lets every group be closed.
    if (!aberto)
        return;
    for (GrupoBarra *g : std::as_const(m_grupos)) {
        if (g != grupo)
            g->fechar();
    }
}
