/*
 * Builds a modal pick list over one in-memory table and answers with the fields of its current
 * row. The model reads the table through a pointer, so whatever fills the table must be followed
 * by recarregar(), as abrirConsulta() does itself. The grid's signal and the confirm button both
 * end in confirmar(), which runs the subclass hook and closes with Ok. The readers all go through
 * linhaAtual(), which guards against a missing row.
 */
#include "DialogoSelecao.h"

#include "BaseDados.h"
#include "Excecoes.h"
#include "GradeDados.h"
#include "ProvedorDados.h"
#include "ResultadoModal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogoSelecao::DialogoSelecao(const Configuracao &configuracao, QWidget *parent)
    : QDialog(parent), m_config(configuracao)
{
    setObjectName(m_config.nomeObjeto);
    setModal(true);
    // CustomizeWindowHint drops the default window decorations, and the title hint brings back the
    // title bar alone, without a close box.
    if (!m_config.caixaFechar)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_tabela.nome = m_config.nomeTabela;

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("LabTitulo"));
    m_titulo->setAlignment(Qt::AlignCenter);
    QFont f = m_titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_titulo->setFont(f);

    // The model keeps the address of m_tabela, so the table is refilled in place and never
    // replaced by another object.
    m_modelo = new ModeloTabela(&m_tabela, this);
    m_modelo->definirCores(m_config.cores);
    m_grade = new GradeDados(this);
    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->definirModelo(m_modelo);
    m_grade->definirSelecaoPorLinha(m_config.selecaoPorLinha);
    m_grade->definirConfirmarComEnter(m_config.enterConfirma);
    // A double click confirms the row it is on; on an empty list there is none to take.
    m_grade->definirConfirmarSemLinhas(false);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    connect(m_grade, &GradeDados::confirmado, this, &DialogoSelecao::confirmar);

    m_confirmar = new QPushButton(m_config.legendaConfirmar, this);
    m_confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    m_cancelar = new QPushButton(m_config.legendaCancelar, this);
    m_cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // Enter confirms only where the dialog says so (in the grid); no button is the dialog's default.
    m_confirmar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    connect(m_confirmar, &QPushButton::clicked, this, &DialogoSelecao::confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    m_areaSuperior = new QVBoxLayout;
    m_areaInferior = new QVBoxLayout;
    auto *rodape = new QHBoxLayout;
    // The stretch of 1 gives the lower area the spare width and keeps the buttons at the right.
    rodape->addLayout(m_areaInferior, 1);
    rodape->addWidget(m_confirmar);
    rodape->addWidget(m_cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addLayout(m_areaSuperior);
    layout->addWidget(m_grade, 1);
    layout->addLayout(rodape);

    definirTitulo(m_config.titulo);
    resize(640, 420);
}

// Left to Qt, the child widgets would be deleted in the base class destructor, after the member
// m_tabela is already gone; hence the explicit deletes, the grid before the model it shows.
DialogoSelecao::~DialogoSelecao()
{
    // The grid and its model go before the table they show.
    delete m_grade;
    delete m_modelo;
}

void DialogoSelecao::definirTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
    // Only the window title is trimmed; the header keeps the blanks, and titulo() returns them.
    setWindowTitle(titulo.trimmed());
}

QString DialogoSelecao::titulo() const
{
    return m_titulo->text();
}

void DialogoSelecao::recarregar()
{
    m_modelo->recarregar();
}

void DialogoSelecao::definirColunas(const QList<ColunaGrade> &colunas)
{
    m_modelo->definirColunas(colunas);
}

void DialogoSelecao::definirFormato(const QString &campo, const QString &formato)
{
    m_modelo->definirFormato(campo, formato);
}

void DialogoSelecao::definirBanco(const QSqlDatabase &banco)
{
    m_banco = banco;
    // The flag, not the validity of the connection, decides in abrirConsulta(): once a database is
    // given, the data module's is no longer used.
    m_temBanco = true;
}

void DialogoSelecao::abrirConsulta(const QString &sql, const QVariantList &parametros)
{
    // Without a given database or a data module, the query is tried on an invalid connection.
    QSqlDatabase banco = m_temBanco ? m_banco : (DM ? DM->Conexao() : QSqlDatabase());
    ProvedorDados provedor(banco);
    const bool ok = provedor.preencher(m_tabela, sql, parametros);
    if (!ok)
        m_tabela.esvaziar();
    m_tabela.nome = m_config.nomeTabela;
    // A filter left from the previous rows would hide rows of the new result.
    m_tabela.limparFiltro();
    recarregar();
    // Thrown last, so that the grid already shows the emptied table and no stale rows when the
    // caller handles the error.
    if (!ok)
        throw ErroBanco(provedor.ultimoErro());
}

bool DialogoSelecao::temLinhaAtual() const
{
    return linhaAtual() >= 0;
}

int DialogoSelecao::linhaAtual() const
{
    const int linha = m_tabela.atual();
    // The table's position is checked against its row count: with 3 rows, 0 to 2 pass, while 3 or
    // a negative position gives -1.
    return linha >= 0 && linha < m_tabela.quantidade() ? linha : -1;
}

QVariant DialogoSelecao::campo(const QString &nome) const
{
    const int linha = linhaAtual();
    if (linha < 0)
        return QVariant();
    return m_tabela.valor(linha, nome);
}

QString DialogoSelecao::texto(const QString &nome) const
{
    const int linha = linhaAtual();
    if (linha < 0)
        return QString();
    return m_tabela.texto(linha, nome);
}

void DialogoSelecao::confirmar()
{
    // The hook runs while the dialog is still open, and an exception from it leaves the dialog
    // unclosed. No row is required here, so Ok can come with no current row and callers ask
    // temLinhaAtual().
    aoConfirmar();
    done(ResultadoModal::Ok);
}

void DialogoSelecao::keyPressEvent(QKeyEvent *event)
{
    // QDialog rejects on Escape; taking the key here keeps the dialog open. Escape with a modifier
    // still goes to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !m_config.escapeCancela) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
