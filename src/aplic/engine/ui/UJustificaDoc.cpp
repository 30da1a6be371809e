/*
 * Edits the justifications for documents that were not sent, kept as one XML file in the folder of
 * the chosen sending type. Choosing a type loads its file into m_dados, which the grid shows
 * through m_modelo and the entry fields mirror for the current row. The dialog is either browsing
 * or editing: estadoNavegacao and estadoEdicao switch the controls, and m_incluindo with
 * m_linhaEdicao tell a new row from a changed one. Confirming, deleting and clearing change
 * m_dados first, then rewrite the file through GravaDados and reload the model. PathXML and Tipo
 * have to be set before the first show, which triggers the first load.
 */
#include "UJustificaDoc.h"

#include "ErroAplicacao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "JustificativaNaoEnvio.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using SistemaArquivos::caminhoReal;
using SistemaArquivos::juntar;

namespace
{

// These names serve both the grid columns and the reads and writes of the rows, so they have to
// match the fields that JustificativaNaoEnvio::campos() defines.
const QString CAMPO_PDF = QStringLiteral("JNEDOC_NomeArqPDF");
const QString CAMPO_CODIGO = QStringLiteral("JNEDOC_CodigoJustificativa");
const QString CAMPO_DESC = QStringLiteral("JNEDOC_DescJustificativa");
const QString CAMPO_CPF = QStringLiteral("CG_Identificacao");
const QString CAMPO_PAGINA = QStringLiteral("JNEDOC_PaginaInternet");

QList<DefCampo> camposJustificativa()
{
    return JustificativaNaoEnvio::campos();
}

} // namespace

// Builds the controls and starts in browsing state with an empty table; no file is touched until
// the dialog is first shown.
TFrmJustificaDoc::TFrmJustificaDoc(QWidget *parent) : QDialog(parent), m_dados(camposJustificativa())
{
    setObjectName(QStringLiteral("FrmJustificaDoc"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Justificativa de Documentos Não Enviados"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    auto *linhaEnvio = new QHBoxLayout;
    linhaEnvio->addWidget(new QLabel(QStringLiteral("Escolha o Tipo de Envio:"), this));
    ComboEnvio = new QComboBox(this);
    ComboEnvio->setObjectName(QStringLiteral("ComboEnvio"));
    ComboEnvio->addItems(tiposEnvio());
    linhaEnvio->addWidget(ComboEnvio, 1);
    raiz->addLayout(linhaEnvio);

    auto *campos = new QFormLayout;
    EdtNomeArqPDF = new QLineEdit(this);
    EdtNomeArqPDF->setObjectName(QStringLiteral("EdtNomeArqPDF"));
    EdtNomeArqPDF->setMaxLength(30);
    // The filter turns Enter and the arrow keys into focus moves in this field; see eventFilter.
    EdtNomeArqPDF->installEventFilter(this);
    ComboTipoJust = new QComboBox(this);
    ComboTipoJust->setObjectName(QStringLiteral("ComboTipoJust"));
    ComboTipoJust->addItems({QStringLiteral("1 - Arquivo PDF grande que inviabiliza o envio"),
                             QStringLiteral("2 - Outras Justificativas")});
    // No type is preselected, so that BtnConfirmarClick can tell a missing choice by the index -1.
    ComboTipoJust->setCurrentIndex(-1);
    EdtDescJustificativa = new QLineEdit(this);
    EdtDescJustificativa->setObjectName(QStringLiteral("EdtDescJustificativa"));
    EdtDescJustificativa->setMaxLength(255);
    EdtCPF = new QLineEdit(this);
    EdtCPF->setObjectName(QStringLiteral("EdtCPF"));
    EdtCPF->setMaxLength(20);
    EdtPagina = new QLineEdit(this);
    EdtPagina->setObjectName(QStringLiteral("EdtPagina"));
    EdtPagina->setMaxLength(255);
    campos->addRow(QStringLiteral("Nome do Arquivo PDF"), EdtNomeArqPDF);
    campos->addRow(QStringLiteral("Tipo de Justificativa"), ComboTipoJust);
    campos->addRow(QStringLiteral("Descrição da Justificativa"), EdtDescJustificativa);
    campos->addRow(QStringLiteral("CPF do Responsável"), EdtCPF);
    campos->addRow(QStringLiteral("Pagina da Internet"), EdtPagina);
    raiz->addLayout(campos);

    m_modelo = new ModeloTabela(this);
    // The model is given the address of m_dados, so the table has to stay the same object: loading
    // another file assigns into it and then calls recarregar, with no need to bind the model
    // again.
    m_modelo->definirTabela(&m_dados, {{CAMPO_PDF, QStringLiteral("Nome do Arquivo PDF"), {}},
                                       {CAMPO_CODIGO, QStringLiteral("Tipo de Justificativa"), {}},
                                       {CAMPO_DESC, QStringLiteral("Descrição da Justificativa"), {}},
                                       {CAMPO_CPF, QStringLiteral("CPF do Responsável"), {}},
                                       {CAMPO_PAGINA, QStringLiteral("Pagina da Internet"), {}}});
    Grade = new GradeDados(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->definirModelo(m_modelo);
    Grade->definirSelecaoPorLinha(true);
    raiz->addWidget(Grade, 1);

    auto *botoes = new QHBoxLayout;
    // Takes the member pointer by reference and fills it in; the buttons appear in the row in the
    // order of the calls below.
    auto botao = [&](QPushButton *&b, const QString &nome, const QString &legenda) {
        b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
    };
    botao(BtnIncluir, QStringLiteral("BtnIncluir"), QStringLiteral("Incluir"));
    botao(BtnExcluir, QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"));
    botao(BtnAlterar, QStringLiteral("BtnAlterar"), QStringLiteral("Alterar"));
    botao(BtnConfirmar, QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"));
    botao(BtnFechar, QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"));
    botao(BtnLimpar, QStringLiteral("BtnLimpar"), QStringLiteral("Limpar XML"));
    raiz->addLayout(botoes);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    raiz->addWidget(StatusBar);

    // activated is emitted for a choice by the user, not for setCurrentIndex, which is why
    // FormShow calls ComboEnvioChange itself.
    connect(ComboEnvio, &QComboBox::activated, this, &TFrmJustificaDoc::ComboEnvioChange);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnIncluirClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnExcluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnAlterarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnConfirmarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnFecharClick);
    connect(BtnLimpar, &QPushButton::clicked, this, &TFrmJustificaDoc::BtnLimparClick);
    // Confirming a row in the grid starts the same edit as the "Alterar" button.
    connect(Grade, &GradeDados::confirmado, this, &TFrmJustificaDoc::BtnAlterarClick);
    // The fields follow the grid's current row only while browsing; during an edit a change of row
    // would overwrite what the user has typed.
    connect(Grade, &GradeDados::atualMudou, this, [this] {
        if (!m_edicao)
            mostrarLinhaAtual();
    });
    estadoNavegacao();
    resize(900, 560);
}

QStringList TFrmJustificaDoc::tiposEnvio()
{
    return JustificativaNaoEnvio::tiposEnvio();
}

QString TFrmJustificaDoc::subPasta(const QString &tipo)
{
    return JustificativaNaoEnvio::subPasta(tipo);
}

// Loads on the first show only; hiding and showing the dialog again keeps the chosen type and the
// rows in memory.
void TFrmJustificaDoc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmJustificaDoc::FormShow()
{
    estadoNavegacao();
    const int i = tiposEnvio().indexOf(Tipo);
    // A Tipo that is not in the list gives -1 and falls back to the first sending type.
    ComboEnvio->setCurrentIndex(i < 0 ? 0 : i);
    ComboEnvioChange();
    ComboEnvio->setFocus();
}

// Resets the table in memory only. Callers that want an empty file on disk call GravaDados
// afterwards; the error path of ComboEnvioChange does not, and so leaves the disk alone.
void TFrmJustificaDoc::novoVazio()
{
    m_dados.limparFiltro();
    m_dados.esvaziar();
    m_dados.mesclarAlteracoes();
}

// Loads the file of the chosen type, creating the folder and an empty file when they are missing.
// An unreadable file is set aside and replaced by an empty one. If the folder or a file operation
// fails with ErroAplicacao, the message is shown over an empty table.
void TFrmJustificaDoc::ComboEnvioChange()
{
    // The two parts are joined as they are, with no separator added between them. m_pathTipo keeps
    // this form for the status line and for GravaDados; file access goes through caminhoReal.
    m_pathTipo = PathXML + subPasta(ComboEnvio->currentText());
    const QString pasta = caminhoReal(m_pathTipo);
    try {
        if (!QDir(pasta).exists() && !QDir().mkpath(pasta))
            throw ErroAplicacao(QStringLiteral("Não é possível criar o diretório: ") + m_pathTipo);
        const QString arquivo = juntar(pasta, NOME_ARQUIVO);
        if (QFileInfo::exists(arquivo)) {
            bool lido = false;
            try {
                TabelaMemoria lida = lerPacote(arquivo);
                // The rows are copied into a table with the current field list instead of taking
                // over the one that was read: a column the file lacks is left unset, and a column
                // unknown to the list is dropped.
                m_dados = TabelaMemoria(camposJustificativa());
                for (int l = 0; l < lida.quantidade(); ++l) {
                    const int n = m_dados.acrescentar();
                    for (const DefCampo &c : m_dados.campos())
                        if (lida.temCampo(c.nome))
                            m_dados.definir(n, c.nome, lida.valor(l, c.nome));
                }
                m_dados.mesclarAlteracoes();
                lido = true;
            } catch (const std::exception &) {
                // A failure halfway may leave some rows in m_dados; novoVazio discards them below.
                lido = false;
            }
            if (!lido) {
                // The unreadable file is kept aside (never deleted) so whatever the user had typed in it
                // can still be recovered by hand.
                const QString copia = arquivo + QStringLiteral(".bak");
                // QFile::rename does not overwrite an existing file, so an earlier copy has to go
                // first. Only the latest unreadable file is therefore kept.
                if (QFileInfo::exists(copia) && !QFile::remove(copia))
                    throw ErroAplicacao(QStringLiteral("Não foi possível substituir o arquivo ") + copia);
                if (!QFile::rename(arquivo, copia))
                    throw ErroAplicacao(QStringLiteral("Não foi possível renomear o arquivo ") + arquivo);
                notificador().mensagem(QStringLiteral("O arquivo ") + arquivo +
                                           QStringLiteral(" não pôde ser lido e foi guardado como ") + copia +
                                           QStringLiteral(".\rUm arquivo vazio foi iniciado no lugar dele."),
                                       TipoMensagem::Aviso);
                novoVazio();
                // Runs after the rename; saving earlier would write the empty table over the file
                // that is to be kept.
                GravaDados();
            }
        } else {
            novoVazio();
            GravaDados();
        }
    } catch (const ErroAplicacao &e) {
        novoVazio();
        m_modelo->recarregar();
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        return;
    }
    m_modelo->recarregar();
    StatusBar->setText(QStringLiteral("  Caminho do XML: ") + m_pathTipo);
    mostrarLinhaAtual();
}

// Rewrites the whole file from m_dados. It writes to the folder in m_pathTipo, so ComboEnvioChange
// has to have run before.
void TFrmJustificaDoc::GravaDados()
{
    m_dados.mesclarAlteracoes();
    // The filter is lifted on a copy, so that the file receives the unfiltered rows while the
    // table behind the grid keeps its own filter.
    TabelaMemoria copia = m_dados;
    copia.limparFiltro();
    salvarPacote(copia, juntar(caminhoReal(m_pathTipo), NOME_ARQUIVO), FormaPacote::XmlUtf8);
}

// Ends any edit without touching the rows: text typed but not confirmed exists only in the fields,
// and mostrarLinhaAtual replaces it when called next.
void TFrmJustificaDoc::estadoNavegacao()
{
    m_edicao = false;
    m_incluindo = false;
    m_linhaEdicao = -1;
    for (QLineEdit *e : {EdtNomeArqPDF, EdtDescJustificativa, EdtCPF, EdtPagina})
        e->setReadOnly(true);
    // A combo box has no read-only mode like that of the line edits, so it is disabled instead.
    ComboTipoJust->setEnabled(false);
    BtnConfirmar->setEnabled(false);
    BtnIncluir->setEnabled(true);
    BtnExcluir->setEnabled(true);
    BtnAlterar->setEnabled(true);
    BtnLimpar->setEnabled(true);
    ComboEnvio->setEnabled(true);
    Grade->setEnabled(true);
    BtnFechar->setText(QStringLiteral("Fecha&r"));
}

// Opens the fields for typing. Callers set m_incluindo and m_linhaEdicao themselves, since this
// state is shared by inserting and changing.
void TFrmJustificaDoc::estadoEdicao()
{
    m_edicao = true;
    for (QLineEdit *e : {EdtNomeArqPDF, EdtDescJustificativa, EdtCPF, EdtPagina})
        e->setReadOnly(false);
    ComboTipoJust->setEnabled(true);
    BtnConfirmar->setEnabled(true);
    BtnIncluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
    BtnAlterar->setEnabled(false);
    BtnLimpar->setEnabled(false);
    // Another sending type would load other rows into m_dados and make m_linhaEdicao point at the
    // wrong one.
    ComboEnvio->setEnabled(false);
    Grade->setEnabled(false);
    BtnFechar->setText(QStringLiteral("Cancela&r"));
}

// Fills the fields from the grid's current row, or from row 0 when the grid has none. With an
// empty table row 0 is out of range, and the fields are cleared.
void TFrmJustificaDoc::mostrarLinhaAtual()
{
    const int l = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : 0;
    if (l < 0 || l >= m_dados.quantidade()) {
        for (QLineEdit *e : {EdtNomeArqPDF, EdtDescJustificativa, EdtCPF, EdtPagina})
            e->clear();
        ComboTipoJust->setCurrentIndex(-1);
        return;
    }
    EdtNomeArqPDF->setText(m_dados.texto(l, CAMPO_PDF));
    EdtDescJustificativa->setText(m_dados.texto(l, CAMPO_DESC));
    EdtCPF->setText(m_dados.texto(l, CAMPO_CPF));
    EdtPagina->setText(m_dados.texto(l, CAMPO_PAGINA));
    // A null code counts as 0. Code 1 selects index 0 and code 2 index 1; any other value leaves
    // the combo without a choice.
    const qlonglong codigo =
        m_dados.nulo(l, m_dados.indiceCampo(CAMPO_CODIGO)) ? 0 : m_dados.inteiro(l, CAMPO_CODIGO);
    ComboTipoJust->setCurrentIndex(codigo == 1 ? 0 : codigo == 2 ? 1 : -1);
}

void TFrmJustificaDoc::BtnIncluirClick()
{
    estadoEdicao();
    m_incluindo = true;
    // The row is created only on confirmation, so cancelling an insertion has nothing to remove
    // from the table.
    m_linhaEdicao = -1;
    for (QLineEdit *e : {EdtNomeArqPDF, EdtDescJustificativa, EdtCPF, EdtPagina})
        e->clear();
    ComboTipoJust->setCurrentIndex(-1);
    EdtNomeArqPDF->setFocus();
}

void TFrmJustificaDoc::BtnAlterarClick()
{
    if (m_edicao)
        return;
    if (m_dados.vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para alterar!!!"),
                               TipoMensagem::Informacao, QStringLiteral("Informação"));
        return;
    }
    const int l = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : 0;
    mostrarLinhaAtual();
    estadoEdicao();
    m_incluindo = false;
    // The row is fixed here, with the same fallback to 0 as mostrarLinhaAtual, so the row shown is
    // the row written on confirmation.
    m_linhaEdicao = l;
    EdtNomeArqPDF->setFocus();
}

void TFrmJustificaDoc::BtnConfirmarClick()
{
    if (!m_edicao)
        return;
    // Warns and puts the focus on the field to fill in; the edit stays open. The checks stop at
    // the first missing field, and the internet page is the one field not required.
    auto falta = [](QWidget *campo, const QString &texto) {
        notificador().mensagem(texto, TipoMensagem::Aviso);
        campo->setFocus();
    };
    if (EdtNomeArqPDF->text().trimmed().isEmpty())
        return falta(EdtNomeArqPDF, QStringLiteral("Campo \"Nome do Arquivo PDF\" Obrigatório!!!"));
    if (EdtCPF->text().trimmed().isEmpty())
        return falta(EdtCPF, QStringLiteral("Campo \"CPF do Responsável\" Obrigatório!!!"));
    if (ComboTipoJust->currentIndex() < 0)
        return falta(ComboTipoJust, QStringLiteral("Campo \"Tipo de Justificativa\" Obrigatório!!!"));
    if (EdtDescJustificativa->text().trimmed().isEmpty())
        return falta(EdtDescJustificativa,
                     QStringLiteral("Campo \"Descrição da Justificativa\" Obrigatório!!!"));

    const int l = m_incluindo ? m_dados.acrescentar() : m_linhaEdicao;
    // Trimming serves only the checks above; the text is stored as typed, outer spaces included.
    m_dados.definir(l, CAMPO_PDF, EdtNomeArqPDF->text());
    // The type is the first character of the chosen item.
    m_dados.definir(l, CAMPO_CODIGO, ComboTipoJust->currentText().left(1).toInt());
    m_dados.definir(l, CAMPO_DESC, EdtDescJustificativa->text());
    m_dados.definir(l, CAMPO_CPF, EdtCPF->text());
    m_dados.definir(l, CAMPO_PAGINA, EdtPagina->text());
    try {
        GravaDados();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        return;
    }
    m_modelo->recarregar();
    // The grid has to be on the saved row before mostrarLinhaAtual reads it. m_edicao is still set
    // here, so the change of row does not refresh the fields midway.
    Grade->irParaLinha(l);
    notificador().mensagem(QStringLiteral("Registro Gravado com Sucesso!!!"), TipoMensagem::Informacao);
    estadoNavegacao();
    mostrarLinhaAtual();
}

void TFrmJustificaDoc::BtnExcluirClick()
{
    if (m_dados.vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para excluir!!!"),
                               TipoMensagem::Informacao, QStringLiteral("Informação"));
        return;
    }
    // "Não" is passed as the default answer, so a row is removed only on an explicit "Sim".
    if (notificador().pergunta(QStringLiteral("Deseja realmente Excluir o Registro?"),
                               TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QStringLiteral("Atenção"),
                               {}, Botao::Nao) != Botao::Sim)
        return;
    const int l = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : 0;
    m_dados.excluir(l);
    try {
        GravaDados();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
    m_modelo->recarregar();
    ComboTipoJust->setCurrentIndex(-1);
    notificador().mensagem(QStringLiteral("Registro Excluído com Sucesso!!!"), TipoMensagem::Informacao);
    // The fields still hold the deleted row; this shows the row that is now current, or clears
    // them when none is left.
    mostrarLinhaAtual();
}

// Removes the rows of the chosen sending type after a question; the file itself remains, saved
// without rows.
void TFrmJustificaDoc::BtnLimparClick()
{
    if (notificador().pergunta(QStringLiteral("Deseja Realmente Eliminar \"TODOS\" os Registros deste XML?"),
                               TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao},
                               QStringLiteral("Atenção")) != Botao::Sim)
        return;
    m_dados.esvaziar();
    try {
        GravaDados();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
    m_modelo->recarregar();
    mostrarLinhaAtual();
}

// One button with two roles, matching its caption: "Fechar" closes the dialog while browsing,
// "Cancelar" drops the edit and shows the stored values again.
void TFrmJustificaDoc::BtnFecharClick()
{
    if (!m_edicao) {
        reject();
        return;
    }
    estadoNavegacao();
    mostrarLinhaAtual();
}

// Enter and Down go to the next control and Up to the previous one, for the PDF name field only.
// Returning true consumes the key, which keeps Enter from reaching the dialog and pressing its
// default button.
bool TFrmJustificaDoc::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdtNomeArqPDF && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
