/*
 * Shows and stores the general settings, which live in four places: a parameter file in the
 * program folder, the CADCLI row, TCEMTPARAM.INI and the counter rows of PR_SEQGERENCIA. FormShow
 * reads them in independent steps at each show, and the year it takes from CADCLI selects the
 * contract counters. "Confirmar" writes the four in sequence, without one transaction around them,
 * and stops at the first failure. The procurement-document counter is separate: leaving the date
 * field looks its number up, and "Atualizar" writes it in a transaction of its own.
 */
#include "UGeral.h"

#include "AppException.h"
#include "ArquivoIni.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "CursorMascara.h"
#include "DialogoArquivo.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesSQL.h"
#include "FuncoesTela.h"
#include "NavegacaoTeclado.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"
#include "TransacaoGravacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString SECAO = QStringLiteral("TCEMT");
using TitulosMensagem::ATENCAO;

// The day-month-year of a counter row as a date, as the rows store it (IDPESSOA the day).
const QString DATA_CONTADOR =
    QStringLiteral("CAST((CAST(S.IDPESSOA AS VARCHAR(2)) || '.' || S.MES || '.' || S.ANO) AS DATE)");

QString arquivoIniTcemt()
{
    return CaminhoDB(QStringLiteral("D")) + QStringLiteral("TCEMTPARAM.INI");
}

// One statement on the data module's connection with its values bound; it joins the open transaction,
// or runs in one of its own. Throws ErroBanco when the database refuses it.
QSqlQuery executar(const QString &sql, const QVariantList &valores = {})
{
    return ExecutaSQLOuFalha(sql, valores);
}

// The latest procurement-document counter row dated before the date: its ULTSEQ and its date.
struct LinhaContador {
    // Kept apart from the value because a row can exist with a null ULTSEQ, and its date still
    // matters to BtnAtualizarClick.
    bool achou = false;
    QVariant ultseq;
    QDate data;
};

// Sorts the dates downwards and takes the first row. The comparison is strict: with rows of 31/01
// and 28/02, the date 01/03 finds 28/02, but 28/02 itself finds 31/01. EdDtTempExit and
// BtnAtualizarClick both use it, so the number displayed and the row rewritten come from the same
// search.
LinhaContador contadorAnterior(const QDate &data)
{
    QSqlQuery q = executar(QStringLiteral("SELECT FIRST 1 S.ULTSEQ, ") + DATA_CONTADOR +
                               QStringLiteral(" AS DATA FROM PR_SEQGERENCIA S WHERE ") + DATA_CONTADOR +
                               QStringLiteral(" < ? AND S.TABELA = ? ORDER BY ") + DATA_CONTADOR +
                               QStringLiteral(" DESC"),
                           {data, TFrmGeral::TABELA_DOCUMENTOS});
    // Without a matching row the defaults stand: achou false, a null value and an invalid date.
    LinhaContador r;
    if (q.next()) {
        r.achou = true;
        r.ultseq = q.value(0);
        r.data = q.value(1).toDate();
    }
    return r;
}

// Only creates and names the button. montarGrupo places it and makes it exclusive with its
// partner.
QRadioButton *radio(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    return r;
}

} // namespace

const QStringList &TFrmGeral::arquivosContrato()
{
    // The constructor picks the entries by position, so their order decides which box and field
    // each one gets. The same texts are the TABELA values of the counter rows, so changing one
    // leaves its stored rows behind.
    static const QStringList arquivos = {
        QStringLiteral("Contrato.xml"), QStringLiteral("Publicacao_Contrato.xml"),
        QStringLiteral("Contrato_Fiscal.xml"), QStringLiteral("Contrato_Acompanhamento.xml")};
    return arquivos;
}

TFrmGeral::TFrmGeral(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGeral"));
    setWindowTitle(QStringLiteral("Configurações"));
    setModal(true);

    LblTitulo = criarTitulo(QStringLiteral("Configurações Gerais"), this);

    // Reference folder.
    auto *lblPasta =
        new QLabel(QStringLiteral("Selecione a Pasta onde estão os Arquivos padrões do Aplic (XMLs)"), this);
    auto *lblExemplo = new QLabel(QStringLiteral("Exemplo = \"C:\\VANTREL\\VORN_8\\TOLVEX\\MT\\\""), this);
    EdtAplic = new QLineEdit(this);
    EdtAplic->setObjectName(QStringLiteral("EdtAplic"));
    // Typing is blocked; the text comes from FormShow or from the folder picker. The limit of 255
    // equals the width of LOCAL_APLIC in the file BtnConfirmaClick writes, so the text fits the
    // field.
    EdtAplic->setReadOnly(true);
    EdtAplic->setMaxLength(255);
    sb = new QToolButton(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(EdtAplic, 1);
    linhaPasta->addWidget(sb);

    // Radio groups.
    auto montarGrupo = [this](QGroupBox *grupo, QRadioButton *a, QRadioButton *b) {
        auto *botoes = new QButtonGroup(grupo);
        botoes->addButton(a, 0);
        botoes->addButton(b, 1);
        auto *l = new QVBoxLayout(grupo);
        l->addWidget(a);
        l->addWidget(b);
        m_grupos.append({grupo, botoes});
        return l;
    };
    RadioGroup1 = new QGroupBox(QStringLiteral("  Nível de Detalhamento aprovado  "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RbModalidade =
        radio(QStringLiteral("RbModalidade"), QStringLiteral("01 - Modalidade de Aplicação"), RadioGroup1);
    RbElemento = radio(QStringLiteral("RbElemento"), QStringLiteral("02 - Elemento de Despesa"), RadioGroup1);
    montarGrupo(RadioGroup1, RbModalidade, RbElemento);

    RadioGroup2 = new QGroupBox(QStringLiteral("  Enviar como Conta Bancária  "), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RbContaReduzida =
        radio(QStringLiteral("RbContaReduzida"), QStringLiteral("01 - Conta Reduzida (Padrão)"), RadioGroup2);
    RbContaCompleta =
        radio(QStringLiteral("RbContaCompleta"), QStringLiteral("02 - Conta Completa"), RadioGroup2);
    QVBoxLayout *l2 = montarGrupo(RadioGroup2, RbContaReduzida, RbContaCompleta);
    auto *aviso = new QLabel(
        QStringLiteral("Este item foi desativado. \nA partir de 2015 será somente usado a conta completa."),
        this);
    aviso->setObjectName(QStringLiteral("LblContaDesativada"));
    l2->addWidget(aviso);

    RadioGroup3 = new QGroupBox(QStringLiteral("  Enviar Número da Licitação  "), this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RbSequencial =
        radio(QStringLiteral("RbSequencial"), QStringLiteral("01 - Seqüêncial (Padrão)"), RadioGroup3);
    RbPorModalidade =
        radio(QStringLiteral("RbPorModalidade"), QStringLiteral("02 - Por Modalidade"), RadioGroup3);
    montarGrupo(RadioGroup3, RbSequencial, RbPorModalidade);

    // Journal date of the initial load.
    auto *lblDataMov = new QLabel(QStringLiteral("Data do Movimento do Diário (Carga Inicial)"), this);
    ComboDataMov = new QComboBox(this);
    ComboDataMov->setObjectName(QStringLiteral("ComboDataMov"));
    // The positions carry meaning: 0 is stored as FINAL and 1 as INICIAL, in both FormShow and
    // BtnConfirmaClick.
    ComboDataMov->addItems({QStringLiteral("Data Final do Exercicio Anterior"),
                            QStringLiteral("Data Inicial do Exercicio Atual")});

    // Contract counters.
    auto *grupoContrato = new QGroupBox(QStringLiteral(" Controlar Sequência para o Contrato "), this);
    grupoContrato->setObjectName(QStringLiteral("GrupoContrato"));
    auto *gradeContrato = new QGridLayout(grupoContrato);
    // Builds one counter row and sets the two member pointers through the references.
    // "Contrato_Fiscal.xml" gives the names CkContrato_Fiscal and EdContrato_Fiscal. The grid row
    // is the size of m_contadores before the append, so the first call uses row 0 and the fourth
    // row 3.
    auto contador = [&](const QString &arquivo, QCheckBox *&caixa, QLineEdit *&campo) {
        const QString base = QString(arquivo).remove(QStringLiteral(".xml"));
        caixa = new QCheckBox(arquivo, grupoContrato);
        caixa->setObjectName(QStringLiteral("Ck") + base);
        campo = new QLineEdit(grupoContrato);
        campo->setObjectName(QStringLiteral("Ed") + base);
        campo->setEnabled(false);
        QLineEdit *c = campo;
        // The field follows its box from here on. The signal comes only when the box really
        // changes, so FormShow also sets the enabled state itself.
        connect(caixa, &QCheckBox::toggled, c, &QLineEdit::setEnabled);
        const int linha = int(m_contadores.size());
        gradeContrato->addWidget(caixa, linha, 0);
        gradeContrato->addWidget(campo, linha, 1);
        m_contadores.append({arquivo, caixa, campo});
    };
    contador(arquivosContrato()[0], CkContrato, EdContrato);
    contador(arquivosContrato()[1], CkPublicacao_Contrato, EdPublicacao_Contrato);
    contador(arquivosContrato()[2], CkContrato_Fiscal, EdContrato_Fiscal);
    contador(arquivosContrato()[3], CkContrato_Acompanhamento, EdContrato_Acompanhamento);

    // Procurement-document counter.
    auto *painel = new QGroupBox(QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"), this);
    painel->setObjectName(QStringLiteral("PnlDocumento"));
    auto *gradeDoc = new QGridLayout(painel);
    EdDtTemp = new QLineEdit(painel);
    EdDtTemp->setObjectName(QStringLiteral("EdDtTemp"));
    // With nothing typed, the text of the field is still "//", so the code tests its digits or the
    // parsed date and not whether the text is empty.
    EdDtTemp->setInputMask(QStringLiteral("99/99/9999;_"));
    CursorMascara::instalar(EdDtTemp);
    edSeq = new QLineEdit(painel);
    edSeq->setObjectName(QStringLiteral("edSeq"));
    // Five digits at most, so the largest number is 99999. The pattern also admits an empty field,
    // which BtnAtualizarClick takes as 0.
    edSeq->setMaxLength(5);
    edSeq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edSeq));
    BtnAtualizar = new QPushButton(QStringLiteral("Atualizar"), painel);
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    // In a dialog, push buttons are auto-default and Enter may press one. That is turned off here
    // and for the two buttons below, so Enter does not save or close by accident.
    BtnAtualizar->setAutoDefault(false);
    gradeDoc->addWidget(new QLabel(QStringLiteral("Mês de Referência:"), painel), 0, 0);
    gradeDoc->addWidget(EdDtTemp, 0, 1);
    gradeDoc->addWidget(new QLabel(QStringLiteral("Valor da Sequência Inicial Referente ao Mês:"), painel), 1,
                        0);
    gradeDoc->addWidget(edSeq, 1, 1);
    gradeDoc->addWidget(BtnAtualizar, 1, 2);
    auto *exemplo = new QHBoxLayout;
    exemplo->addWidget(new QLabel(QStringLiteral("Sequência para geração de arquivos:"), painel));
    exemplo->addWidget(new QLabel(QStringLiteral("Ex.: PLICDOC_000000_"), painel));
    exemplo->addWidget(new QLabel(QStringLiteral("00000"), painel));
    exemplo->addWidget(new QLabel(QStringLiteral(".PDF"), painel));
    exemplo->addStretch(1);
    gradeDoc->addLayout(exemplo, 2, 0, 1, 3);
    // Enter and the arrows move between the date and the number, as in the data-entry screens.
    NavegacaoTeclado::instalar(painel);

    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton *b : {BtnConfirma, BtnFechar})
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addWidget(lblPasta);
    layout->addLayout(linhaPasta);
    layout->addWidget(lblExemplo);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(RadioGroup1);
    grupos->addWidget(RadioGroup2);
    grupos->addWidget(RadioGroup3);
    layout->addLayout(grupos);
    layout->addWidget(lblDataMov);
    layout->addWidget(ComboDataMov);
    layout->addWidget(grupoContrato);
    layout->addWidget(painel);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnFechar);
    layout->addLayout(botoes);

    // The picker is a member that can be replaced, and sbClick does nothing when it is empty. The
    // leading :: selects the free function; without it the name would mean this member.
    escolherPasta = [](QWidget *pai, const QString &titulo, const QString &inicial) {
        return ::escolherPasta(pai, titulo, inicial);
    };

    connect(sb, &QToolButton::clicked, this, &TFrmGeral::sbClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmGeral::BtnConfirmaClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmGeral::BtnAtualizarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Runs on leaving the date, so the number beside it is looked up again before the user gets to
    // edit it.
    FormEdicao::aoSairDoCampo(EdDtTemp, [this] { EdDtTempExit(); });
}

QButtonGroup *TFrmGeral::grupoDe(const QGroupBox *grupo) const
{
    for (const auto &[g, botoes] : m_grupos)
        if (g == grupo)
            return botoes;
    return nullptr;
}

int TFrmGeral::indiceGrupo(const QGroupBox *grupo) const
{
    const QButtonGroup *botoes = grupoDe(grupo);
    // Returns -1 both for a group that was not registered and for one with no button checked. The
    // callers write only when the index is 0 or more.
    return botoes ? botoes->checkedId() : -1;
}

// Checks the button with that id, or clears the group when no button has it. FormShow passes -1
// when the stored code is neither of the two it knows.
void TFrmGeral::definirIndiceGrupo(QGroupBox *grupo, int indice)
{
    QButtonGroup *botoes = grupoDe(grupo);
    if (!botoes)
        return;
    if (QAbstractButton *b = botoes->button(indice)) {
        b->setChecked(true);
        return;
    }
    // No choice: an exclusive group refuses to uncheck its last button.
    botoes->setExclusive(false);
    for (QAbstractButton *b : botoes->buttons())
        b->setChecked(false);
    // Exclusivity must come back on, or both buttons could be checked together afterwards.
    botoes->setExclusive(true);
}

QDate TFrmGeral::dataReferencia() const
{
    // Text that is incomplete or not a real date, such as 31/02/2024, gives an invalid QDate,
    // which both callers test before using it.
    return QDate::fromString(EdDtTemp->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TFrmGeral::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system sends spontaneous show events, for instance when a minimised window is
    // restored. Reading again then would overwrite what the user has changed and not confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TFrmGeral::FormShow()
{
    // Each step on its own: one that fails is shown and leaves its controls as they are, the others still
    // show what is stored.
    auto passo = [](const std::function<void()> &f) {
        try {
            f();
        } catch (...) {
            AppException(std::current_exception());
        }
    };

    passo([this] {
        const ArquivoIni ini(arquivoIniTcemt());
        EdDtTemp->setText(ini.lerTexto(SECAO, QStringLiteral("DATATEMPESTIVO")));
        // Only a stored date with digits starts the look-up. Without one, the number field is left
        // as it is.
        if (!OnlyDigit(EdDtTemp->text()).isEmpty())
            EdDtTempExit();
    });

    passo([this] {
        const QString arquivo =
            SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(), ARQUIVO_PARAMETROS_APLIC);
        // A missing file leaves the folder field unchanged, while a file without rows blanks it.
        if (SistemaArquivos::existeArquivo(arquivo)) {
            const TabelaMemoria parametros = lerPacote(SistemaArquivos::caminhoReal(arquivo));
            EdtAplic->setText(parametros.vazia() ? QString()
                                                 : parametros.texto(0, QStringLiteral("LOCAL_APLIC")));
        }
    });

    passo([this] {
        CadeiaDados &cliente = DM->CdsCliente;
        cliente.reabrir();
        const TabelaMemoria &t = cliente.tabela();
        const bool tem = !t.vazia();
        const QString nivel = tem ? t.texto(0, QStringLiteral("TCEMT_NIVELDETALHA")) : QString();
        const QString numLic = tem ? t.texto(0, QStringLiteral("TCEMT_NUMLIC")) : QString();
        // The year for the contract counters. This step has to run before the one that reads them,
        // and confirmarContadores later writes with the same value.
        m_ano = tem ? t.texto(0, QStringLiteral("MEXER")) : QString();
        // The codes are the ones BtnConfirmaClick writes. "M" means a different button in each
        // group: the first in RadioGroup1, the second in RadioGroup3. An empty or other code
        // leaves the group without a choice.
        definirIndiceGrupo(RadioGroup1, nivel == u"M" ? 0 : nivel == u"E" ? 1 : -1);
        definirIndiceGrupo(RadioGroup3, numLic == u"S" ? 0 : numLic == u"M" ? 1 : -1);
    });
    // Since 2015 only the complete account is sent.
    definirIndiceGrupo(RadioGroup2, 1);
    RadioGroup2->setEnabled(false);

    passo([this] {
        const ArquivoIni ini(arquivoIniTcemt());
        const QString dataMov =
            ini.lerTexto(SECAO, QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
        // Only the exact text FINAL selects position 0. A missing key reads as INICIAL and selects
        // 1, as does any other text.
        ComboDataMov->setCurrentIndex(dataMov == u"FINAL" ? 0 : 1);
    });

    // Stays false until every counter has been read. confirmarContadores refuses to write while it
    // is false, because an unticked box means delete: after a failed read, boxes left unticked
    // would remove rows that exist.
    m_contadoresLidos = false;
    for (const Contador &c : std::as_const(m_contadores)) {
        // Done by hand because setChecked with the state the box already has sends no signal, and
        // the field would then keep its earlier state.
        c.campo->setEnabled(c.caixa->isChecked());
        c.campo->clear();
    }
    passo([this] {
        for (const Contador &c : std::as_const(m_contadores)) {
            QSqlQuery q = executar(QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = 1 AND "
                                                  "ANO = ? AND TABELA = ?"),
                                   {m_ano, c.arquivo});
            const bool achou = q.next();
            // A tick means that the year has a row for this file, whatever its number. Ticking the
            // box also enables the field through the toggled signal.
            c.caixa->setChecked(achou);
            if (achou)
                c.campo->setText(q.value(0).toString());
        }
        m_contadoresLidos = true;
    });
}

// Shows the last number used before the date. The field is set to 0 first, so an invalid date, no
// earlier row, a null value or a failed query all leave 0. Whatever was typed in the number field
// is replaced, so the date has to be entered before the number.
void TFrmGeral::EdDtTempExit()
{
    edSeq->setText(QStringLiteral("0"));
    const QDate data = dataReferencia();
    if (!data.isValid())
        return;
    try {
        const LinhaContador linha = contadorAnterior(data);
        if (linha.achou && !linha.ultseq.isNull())
            edSeq->setText(linha.ultseq.toString());
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmGeral::sbClick()
{
    if (!escolherPasta)
        return;
    QString pasta = escolherPasta(this, QStringLiteral("Local do Sistema Aplic"), EdtAplic->text());
    // An empty result means no folder was chosen, and the current one stays.
    if (pasta.isEmpty())
        return;
    pasta = QDir::toNativeSeparators(pasta);
    // The stored folder ends in a separator, as in the example on the screen. One is added only
    // when it is absent, so it is not doubled.
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    EdtAplic->setText(pasta);
}

void TFrmGeral::BtnConfirmaClick()
{
    try {
        // The parameter file, replaced whole.
        {
            // One row with the single field LOCAL_APLIC, which is what FormShow reads back from
            // row 0.
            TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
            parametros.acrescentar({EdtAplic->text()});
            parametros.mesclarAlteracoes();
            const QString arquivo =
                SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(), ARQUIVO_PARAMETROS_APLIC);
            salvarPacote(parametros, SistemaArquivos::caminhoReal(arquivo), FormaPacote::XmlUtf8);
        }

        // CADCLI, one value at a time, each applied at once.
        {
            DescricaoCadeia d;
            d.nome = QStringLiteral("CdsCliente");
            d.comando = QStringLiteral("SELECT * FROM CADCLI");
            d.tabelaAtualizacao = QStringLiteral("CADCLI");
            d.camposChave = {QStringLiteral("CGC")};
            // A chain of its own with CGC as the key, separate from the data module's CdsCliente.
            // That one is reopened at the end of the block so that it holds the new values.
            CadeiaDados cliente(*DM, d);
            cliente.abrir();
            // Writes one column of the first row. With CADCLI empty it does nothing. A non-zero
            // result from the apply throws, which skips the remaining columns and the later steps,
            // while the columns already applied stay in the database.
            auto gravar = [&](const QString &campo, const QString &valor) {
                if (cliente->vazia())
                    return;
                cliente->definir(0, campo, valor);
                if (cliente.aplicarAlteracoes() != 0)
                    throw ErroBanco(cliente.ultimoResultado().primeiroErro());
                cliente->mesclarAlteracoes();
            };
            const int nivel = indiceGrupo(RadioGroup1);
            // With no button chosen the index is -1 and the stored code is left alone, so opening
            // and confirming the screen does not invent a choice.
            if (nivel >= 0)
                gravar(QStringLiteral("TCEMT_NIVELDETALHA"),
                       nivel == 0 ? QStringLiteral("M") : QStringLiteral("E"));
            // Written at each confirmation without consulting RadioGroup2, which is fixed on the
            // complete account and disabled.
            gravar(QStringLiteral("TCEMT_CONTA"), QStringLiteral("C"));
            const int numLic = indiceGrupo(RadioGroup3);
            if (numLic >= 0)
                gravar(QStringLiteral("TCEMT_NUMLIC"),
                       numLic == 0 ? QStringLiteral("S") : QStringLiteral("M"));
            DM->CdsCliente.reabrir();
        }

        // The journal date of the initial load.
        {
            ArquivoIni ini(arquivoIniTcemt());
            ini.gravarTexto(SECAO, QStringLiteral("DATAMOVDIARIO"),
                            ComboDataMov->currentIndex() == 1 ? QStringLiteral("INICIAL")
                                                              : QStringLiteral("FINAL"));
            ini.salvar();
        }

        // The contract counters.
        confirmarContadores();
    } catch (const ErroAplicacao &e) {
        // A value the user must correct (or a file that could not be written): the steps before stay.
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, ATENCAO);
        return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    notificador().mensagem(QStringLiteral("Alteração efetuada com Sucesso!!!"), TipoMensagem::Informacao,
                           ATENCAO);
}

void TFrmGeral::confirmarContadores()
{
    // Thrown as ErroAplicacao, so BtnConfirmaClick shows it as a warning. The folder, the CADCLI
    // values and the INI have been written by then.
    if (!m_contadoresLidos)
        throw ErroAplicacao(QStringLiteral("Os contadores dos contratos não puderam ser lidos e não foram "
                                           "gravados.\rFeche esta tela e abra-a novamente."));
    for (const Contador &c : std::as_const(m_contadores)) {
        // An unticked box removes the year's row for this file, so the box comes up unticked at
        // the next show.
        if (!c.caixa->isChecked()) {
            executar(
                QStringLiteral("DELETE FROM PR_SEQGERENCIA WHERE IDPESSOA = 1 AND TABELA = ? AND ANO = ?"),
                {c.arquivo, m_ano});
            continue;
        }
        // The number goes in as a value: an empty field is 0, anything but a whole number stops here.
        const QString texto = c.campo->text().trimmed();
        bool ok = true;
        // An empty field skips the conversion and keeps ok true. "12" gives 12; "12a", or a number
        // too large for an int, sets ok to false.
        const int ultseq = texto.isEmpty() ? 0 : texto.toInt(&ok);
        if (!ok) {
            // Puts the user on the field to correct. Counters earlier in the list have already
            // been written and stay so; this one and those after it are untouched.
            c.campo->setFocus();
            throw ErroAplicacao(QStringLiteral("Campo %1 Inválido!\rInforme a última sequência usada como um "
                                               "número inteiro.")
                                    .arg(c.arquivo));
        }
        QSqlQuery existe =
            executar(QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE ANO = ? AND TABELA = ?"),
                     {m_ano, c.arquivo});
        if (!existe.next())
            executar(QStringLiteral("INSERT INTO PR_SEQGERENCIA ( IDPESSOA, ANO, TABELA, MES, ULTSEQ ) "
                                    "VALUES ( 1, ?, ?, '01', 0 )"),
                     {m_ano, c.arquivo});
        // The insert above starts a row at 0, and this statement then gives it the number from the
        // field. A row that already existed goes straight to the update.
        executar(QStringLiteral(
                     "UPDATE PR_SEQGERENCIA SET ULTSEQ = ? WHERE IDPESSOA = 1 AND TABELA = ? AND ANO = ?"),
                 {ultseq, c.arquivo, m_ano});
    }
}

// Stores the number on the row dated before the reference date, not on the date itself. Any
// failure inside the block, from the search to the commit, ends in a single error message.
void TFrmGeral::BtnAtualizarClick()
{
    const QDate data = dataReferencia();
    if (!data.isValid()) {
        notificador().mensagem(QStringLiteral("Data inválida, favor redigitá-la."), TipoMensagem::Aviso,
                               ATENCAO);
        return;
    }
    try {
        const LinhaContador anterior = contadorAnterior(data);
        // Rewrites the latest earlier row if there is one, and otherwise uses the day before. For
        // 01/03/2024 with no earlier row the target is 29/02/2024, stored as day 29, month "02",
        // year "2024". The strict search for 01/03/2024 then finds that row.
        const QDate alvo = anterior.achou && anterior.data.isValid() ? anterior.data : data.addDays(-1);
        // The delete and the insert join this transaction, so the old row does not disappear
        // without the new one taking its place.
        TransacaoGravacao transacao(*DM);
        // A transaction that did not start becomes an exception here, before either statement
        // runs.
        if (!transacao.ativa())
            throw ErroBanco(transacao.erro());
        QString seq = edSeq->text().trimmed();
        if (seq.isEmpty())
            seq = QStringLiteral("0");
        // At most five digits are converted, so the value always fits an int.
        const int ultseq = seq.left(5).toInt();
        const QString ano = QString::number(alvo.year());
        // Month 3 becomes "03". The delete compares MES as text, so the month must be written in
        // the same two-digit form as in the stored rows.
        const QString mes = STRZERO(QString::number(alvo.month()), 2);
        // Removing the target row first lets one insert serve both cases. When the row does not
        // exist yet, the delete simply affects nothing.
        executar(QStringLiteral("DELETE FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = ? AND MES = ? AND "
                                "TABELA = ?"),
                 {alvo.day(), ano, mes, TABELA_DOCUMENTOS});
        executar(QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {alvo.day(), ano, TABELA_DOCUMENTOS, mes, ultseq});
        transacao.confirmarOuFalhar();
    } catch (const std::exception &e) {
        QString detalhe;
        // The application's own exceptions carry their text in mensagem(); others give what(),
        // read as UTF-8. The transaction object has already been destroyed when this handler runs,
        // so it is not held open while the message waits for the user.
        if (const auto *b = dynamic_cast<const ErroBanco *>(&e))
            detalhe = b->mensagem();
        else if (const auto *a = dynamic_cast<const ErroAplicacao *>(&e))
            detalhe = a->mensagem();
        else
            detalhe = QString::fromUtf8(e.what());
        notificador().mensagem(QStringLiteral("Erro ao Gravar o Registro!") +
                                   (detalhe.isEmpty() ? QString() : QStringLiteral("\r\r") + detalhe),
                               TipoMensagem::Erro, QStringLiteral("Erro"));
        return;
    }
    notificador().mensagem(
        QStringLiteral("Alteração da sequência do mês de referência efetuada com sucesso!"),
        TipoMensagem::Informacao, ATENCAO);
}
