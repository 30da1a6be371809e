/*
 * Describes the data-entry forms of twelve annexes as data and adds the behaviour they share.
 * montar turns an annex numeral into fields, grid columns, key and entity lookup, and TFrmDigAnexo
 * hands that to the general form, adding the year and the two-digit month before a save. Annexes
 * VII and VIII use TFrmDigPrevidencia, which also computes closing balances, can fill a row
 * automatically and updates the entity's balances after each save. registrarDigitacaoAnexos puts a
 * factory for every numeral into the launcher's catalogue under the class name that montar gives
 * the form.
 */
#include "UDigAnexos.h"

#include "AnexosDigitados.h"
#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "Decimal.h"
#include "FormEdicao.h"
#include "ProvedorDados.h"
#include "UAnexos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace
{

using T = TipoControleCadastro;

const QString ATENCAO = QStringLiteral("Atenção");

// The fourth argument is the message for an empty field, not a flag. With null the field keeps
// what campoCadastro gave it. Labels and messages are read as UTF-8 because they hold accented
// letters; column and control names are plain Latin.
CampoCadastro campo(const char *coluna, const char *controle, const char *rotulo, const char *obrigatorio = nullptr,
                    T tipo = T::Texto)
{
    CampoCadastro c = campoCadastro(QLatin1String(coluna), QLatin1String(controle), QString::fromUtf8(rotulo), tipo);
    if (obrigatorio)
        c.obrigatorio = QString::fromUtf8(obrigatorio);
    return c;
}

// The column must be named MES: TFrmDigAnexo recognises an annex with a month by it and writes the
// padded month and the year only then.
CampoCadastro mes()
{
    CampoCadastro c = campo("MES", "DBMES", "Mês", "Campo Mês Obrigatório!");
    c.largura = 2;
    return c;
}

// Every annex with a form here has this field, and the entity lookup set up at the end of montar
// is tied to its column name.
CampoCadastro entidade()
{
    CampoCadastro c = campo("ENTIDADE", "DBEdit2", "Entidade", "Campo Entidade Obrigatório!");
    c.largura = 6;
    return c;
}

ColunaCadastro coluna(const char *campo, const char *titulo = nullptr)
{
    return {QLatin1String(campo), titulo ? QString::fromUtf8(titulo) : QString()};
}

// ANO appears in the grid but has no field in these forms: the user does not type the year,
// verificarRegistro writes it. The title is a parameter because some annexes shorten the entity's
// heading.
QList<ColunaCadastro> gradeComMes(const char *entidade = "Entidade")
{
    return {coluna("ENTIDADE", entidade), coluna("MES", "Mês"), coluna("ANO", "Ano")};
}

// The areas of annexes VII and VIII: prefix, tab caption and grid suffix.
struct Area {
    const char *prefixo;
    const char *nome;
    const char *sufixo;
};
// The prefix is the start of a real column name, so changing it breaks reading and saving, while
// the other two texts only show. Their order decides the order of the fields and grid columns.
const Area AREAS[] = {{"ED", "Educação", "Edu"},
                      {"SA", "Saúde", "Sau"},
                      {"FU", "Fundef 60%", "Fun"},
                      {"DE", "Demais Segurados", "Dem"}};
// Entry n - 1 belongs to column VALORn. The first four are the employer's side and the last four
// the employees', each in the order opening balance, added, taken off, closing balance.
// fecharSaldo relies on that order.
const char *const ROTULOS[8] = {"Saldo Anterior não Transferido", "Liquidado no Mês", "Transferido no Mês",
                                "Saldo Devedor p/Mês seguinte",  "Saldo Anterior não Recolhido", "Retido no Mês",
                                "Recolhido no Mês",              "Saldo Devedor p/Mês seguinte"};
// Runs parallel to ROTULOS, with shorter texts for the grid headings; a change of order in one
// needs the same change in the other.
const char *const TITULOS[8] = {"Saldo Ant. Patronal", "Liquidado Patronal", "Pago Patronal",
                                "Saldo Dev. Patronal", "Saldo Ant. Servidor", "Liquidado Servidor",
                                "Pago Servidor",       "Saldo Dev. Servidor"};

// For "ED" and 3 the result is "ED_VALOR3".
QString valor(const char *prefixo, int n)
{
    return QStringLiteral("%1_VALOR%2").arg(QLatin1String(prefixo)).arg(n);
}

// Annexes VII and VIII differ only in title. Four areas with eight amounts each give 32 amount
// fields, which with month and entity make 34 fields, and 35 grid columns once the year is
// counted.
DescricaoCadastro previdencia(bool rpps)
{
    DescricaoCadastro d;
    d.titulo = rpps ? QStringLiteral("Digitação do Anexo VII - RPPS") : QStringLiteral("Digitação do Anexo VIII - RGPS INSS");
    d.campos = {mes(), entidade()};
    d.grade = gradeComMes();
    for (const Area &a : AREAS)
        for (int n = 1; n <= 8; ++n) {
            // Column and control share one name here. For "ED" and 5 the label reads "Educação -
            // Servidores: Saldo Anterior não Recolhido", since n above 4 belongs to the employees.
            CampoCadastro c = campoCadastro(valor(a.prefixo, n), valor(a.prefixo, n),
                                            QString::fromUtf8(a.nome) + QStringLiteral(" - ") +
                                                QString::fromUtf8(n <= 4 ? "Patronal: " : "Servidores: ") +
                                                QString::fromUtf8(ROTULOS[n - 1]));
            // The closing balances follow from the others; they are never typed.
            c.somenteLeitura = n == 4 || n == 8;
            d.campos << c;
            // The suffix tells apart headings that would otherwise repeat in every area, as in
            // "Saldo Ant. Patronal (Edu)".
            d.grade << ColunaCadastro{valor(a.prefixo, n), QString::fromUtf8(TITULOS[n - 1]) + QStringLiteral(" (") +
                                                               QLatin1String(a.sufixo) + QLatin1Char(')')};
        }
    return d;
}

// Each branch gives only what is special to one annex, and the lines after the chain add the
// names, key and lookup common to all. The titles of VII and VIII are the exception, being set by
// previdencia.
DescricaoCadastro montar(const QString &n)
{
    DescricaoCadastro d;
    if (n == u"VII" || n == u"VIII") {
        d = previdencia(n == u"VII");
    } else if (n == u"XXIII") {
        d.campos = {mes(),
                    entidade(),
                    campo("PROCESSO", "DBEdit3", "Processo", "Campo Processo Obrigatório!"),
                    campo("EXCECUTADO", "DBEdit4", "Nome do Executado", "Campo Nome do Executado Obrigatório!"),
                    campo("VALOR", "DBEdit5", "Valor R$", "Campo Valor Obrigatório!"),
                    campo("SITUACAO", "DBEdit6", "Situação", "Campo Situação Obrigatório!")};
        d.grade = gradeComMes() + QList<ColunaCadastro>{coluna("PROCESSO", "Processo"), coluna("VALOR", "Valor")};
    } else if (n == u"XXIV") {
        // Without a month field TFrmDigAnexo skips its check for this annex, so neither year nor
        // month is written. The same holds for XXV and XXIX.
        d.campos = {entidade(),
                    campo("LEI", "DBEdit3", "Lei", "Campo Lei Obrigatório!"),
                    campo("DATA", "DBDateEdit1", "Data Lei", "Campo Data da Lei Obrigatório!", T::Data),
                    campo("VIGENCIA", "DBDateEdit2", "Vigência", "Campo Vigência Obrigatório!", T::Data),
                    campo("SEGMENTO", "DBEdit4", "Segmento", "Campo Segmento Obrigatório!"),
                    campo("VALOR", "DBEdit5", "Valor", "Campo Valor Obrigatório!"),
                    campo("TIPOBENEFICIO", "DBEdit6", "Tipo Benefício", "Campo Tipo Benefício Obrigatório!"),
                    campo("FINALIDADE", "DBEdit7", "Finalidade", "Campo Finalidade Obrigatório!")};
        d.grade = {coluna("ENTIDADE"), coluna("LEI"), coluna("DATA"), coluna("VIGENCIA"), coluna("VALOR")};
    } else if (n == u"XXV") {
        // EMPRESA is a field of its own beside ENTIDADE, although the message for leaving it empty
        // speaks of the entity as well.
        d.campos = {entidade(),
                    campo("LEI", "DBEdit3", "Lei", "Campo Lei Obrigatório!"),
                    campo("DATA", "DBDateEdit1", "Data Lei", "Campo Data da Lei Obrigatório!", T::Data),
                    campo("VIGENCIA", "DBDateEdit2", "Vigência", "Campo Vigência Obrigatório!", T::Data),
                    campo("EMPRESA", "DBEdit4", "Empresa Cadastrada", "Campo Entidade Obrigatório!")};
        d.grade = {coluna("ENTIDADE"), coluna("LEI"), coluna("DATA")};
    } else if (n == u"XXIX") {
        d.campos = {entidade(),
                    campo("DATA", "DBDateEdit1", "Data Proc.", "Campo Data Obrigatório!", T::Data),
                    campo("PROCESSO", "DBEdit3", "Processo", "Campo Processo Obrigatório!"),
                    campo("RESPONSAVEL", "DBEdit4", "Responsável", "Campo Responsável Obrigatório!"),
                    campo("MOTIVO", "DBEdit5", "Motivo", "Campo Motivo Obrigatório!")};
        // The fourth column shows the person responsible, as its title says.
        d.grade = {coluna("ENTIDADE", "Entidade"), coluna("DATA", "Data"), coluna("PROCESSO", "Processo"),
                   coluna("RESPONSAVEL", "Responsável")};
    } else if (n == u"XXX") {
        // The one field in these forms with a rule of its own. The rule takes the text by
        // reference, so CheckCPF works on the field's text itself and not on a copy.
        CampoCadastro cpf = campo("CPF", "DBEdit7", "CPF", "Campo CPF do Responsável Obrigatório!");
        cpf.regra = [](QString &texto) { return DM->CheckCPF(texto); };
        cpf.invalido = QStringLiteral("CPF do responsável Inválido!");
        cpf.regraAoSair = true;
        d.campos = {mes(),
                    entidade(),
                    campo("PROCESSO", "DBEdit3", "Processo", "Campo Processo Obrigatório!"),
                    campo("PERIODO", "DBEdit4", "Período das Contas", "Campo Período das Contas Obrigatório!"),
                    campo("MOTIVO", "DBEdit5", "Motivo"),
                    campo("RESPONSAVEL", "DBEdit6", "Responsável", "Campo Responsável Obrigatório!"),
                    cpf,
                    campo("ENDRESP", "DBEdit8", "Endereço Responsável"),
                    campo("VALOR", "DBEdit9", "Valor "),
                    campo("PROCESSO_TCE", "DBEdit10", "Processo TCE"),
                    campo("CONCLUSAO", "DBEdit11", "Conclusão")};
        d.grade = gradeComMes() +
                  QList<ColunaCadastro>{coluna("PROCESSO", "Processo"), coluna("PROCESSO_TCE", "Processo TCE/MT")};
    } else if (n == u"XXXII") {
        d.campos = {mes(), entidade(), campo("VL_PROV", "DBEdit3", "Prov./Pensões"),
                    campo("VL_OUTR", "DBEdit4", "Outros Ben.Prev."), campo("VL_DADM", "DBEdit5", "Despesa Admin."),
                    campo("VL_DAPL", "DBEdit6", "Desp.Aplic.Finan.")};
        d.grade = gradeComMes("Ent.") + QList<ColunaCadastro>{coluna("VL_PROV", "Proventos e Pensões"),
                                                              coluna("VL_OUTR", "Outros Ben.Previdenciários"),
                                                              coluna("VL_DADM", "Despesas Admin."),
                                                              coluna("VL_DAPL", "Desp.com Aplic. Financeira")};
    } else if (n == u"XXXIII") {
        d.campos = {mes(), entidade(), campo("VL_PREF", "DBEdit3", "Vlr. Prefeitura"),
                    campo("VL_CAMA", "DBEdit4", "Vlr. Câmara"), campo("VL_ADMI", "DBEdit5", "Vlr. Admin. Ind."),
                    campo("VL_INAT", "DBEdit6", "Vlr. Inativos")};
        d.grade = gradeComMes("Ent.") + QList<ColunaCadastro>{coluna("VL_PREF", "Vlr. Prefeitura"),
                                                              coluna("VL_CAMA", "Vlr. Câmara"),
                                                              coluna("VL_ADMI", "Vlr. Admin. Indireta"),
                                                              coluna("VL_INAT", "Vlr. Inativos e Pensionistas")};
    } else if (n == u"XXXIV") {
        d.campos = {mes(),
                    entidade(),
                    campo("AL_PATRONAL", "DBEdit3", "Alíq. Patronal"),
                    campo("AL_SERVIDOR", "DBEdit4", "Alíq. Servidor"),
                    campo("AL_INATIVOS", "DBEdit5", "Alíq. Inativos"),
                    campo("AL_PENSIONI", "DBEdit6", "Alíq. Pensionista"),
                    campo("FU_PATRONAL", "DBEdit7", "Fundamento Legal Patrontal"),
                    campo("FU_SERVIDOR", "DBEdit8", "Fundamento Legal Servidores"),
                    campo("FU_INATIVOS", "DBEdit9", "Fundamento Legal Inativos"),
                    campo("FU_PENSIONI", "DBEdit10", "Fundamento Legal Pensionistas")};
        d.grade = gradeComMes("Ent.") + QList<ColunaCadastro>{coluna("AL_PATRONAL", "Alíq.Patronal"),
                                                              coluna("AL_SERVIDOR", "Alíq.Servidor"),
                                                              coluna("AL_INATIVOS", "Alíq.Inativo"),
                                                              coluna("AL_PENSIONI", "Alíq.Pensionista")};
    } else if (n == u"XLI") {
        d.campos = {mes(), entidade(),
                    campo("DESCRICAO", "DBEdit3", "Identificação da Despesa",
                          "Campo Identificação da Despesa Obrigatório!"),
                    campo("VALOR", "DBEdit4", "Valor R$", "Campo Valor Obrigatório!")};
        d.grade = gradeComMes() + QList<ColunaCadastro>{coluna("DESCRICAO", "Identificação da Despesa"),
                                                        coluna("VALOR", "Valor")};
    } else if (n == u"XLII") {
        d.campos = {mes(), entidade(), campo("N_ITEM", "DBEdit3", "Item", "Campo Item Obrigatório!"),
                    campo("DOCUMENTO", "DBEdit4", "Documento", "Campo Documento Obrigatório!"),
                    campo("MOTIVO", "DBMemo1", "Motivo Ausência", "Campo Motivo Obrigatório!")};
        d.grade = gradeComMes() + QList<ColunaCadastro>{coluna("N_ITEM", "Item"), coluna("DOCUMENTO", "Documento")};
    } else {
        // An unknown numeral gives an empty description, without class, chain or fields. Adding an
        // annex therefore takes both a branch here and an entry in anexosDigitados.
        return d;
    }
    // This name must equal the key under which registrarDigitacaoAnexos stores the form, and the
    // constructor of TFrmDigAnexo compares it to single out annex XLI.
    d.classe = QStringLiteral("TFrmDig") + n;
    d.objeto = QStringLiteral("FrmDig") + n;
    // Keeps the fuller titles that previdencia has already set for VII and VIII.
    if (d.titulo.isEmpty())
        d.titulo = QStringLiteral("Digitação do Anexo ") + n;
    d.cadeia = QStringLiteral("Cds") + n;
    d.geracao = GeracaoCadastro::Nova;
    // The key comes from the chain's own description, so it is not repeated here. If no chain of
    // that name is described, the key stays at its default.
    if (const DescricaoCadeia *c = descricaoCadeia(d.cadeia))
        d.chave = politicaDaCadeia(*c);
    PesquisaCadastro p = pesquisaEntidade(QStringLiteral("ENTIDADE"), QStringLiteral("LocEmpresa"));
    p.titulo = QStringLiteral("Pesquisar Entidades");
    // Only these two forms name a label for the entity's name; TFrmDigPrevidencia fills it through
    // rotuloPesquisa.
    if (n == u"VII" || n == u"VIII")
        p.nomeRotulo = QStringLiteral("LABELEMPRESA");
    d.pesquisas = {p};
    return d;
}

// An amount as the edits show it ("1234,56"); blank is 0.
Decimal decimalDoTexto(QString texto)
{
    // Only the decimal comma is turned into a point, so "1234,56" is read as 1234.56. Text that
    // cannot be read counts as zero, like a blank, and raises no error.
    texto = texto.trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::lerTexto(texto).value_or(Decimal());
}

} // namespace

const QStringList &anexosDigitados()
{
    // The one list of annexes with a form here. registrarDigitacaoAnexos runs through it, so a
    // numeral missing from it gets no entry in the catalogue even when montar knows it.
    static const QStringList numeros = {"VII",   "VIII",   "XXIII", "XXIV", "XXV", "XXIX",
                                        "XXX",   "XXXII",  "XXXIII", "XXXIV", "XLI", "XLII"};
    return numeros;
}

DescricaoCadastro descricaoDigAnexo(const QString &numero)
{
    return montar(numero);
}

// ---- TFrmDigAnexo ---------------------------------------------------------------------------------------

TFrmDigAnexo::TFrmDigAnexo(const DescricaoCadastro &descricao, QWidget *parent)
    : TFrmCadastro(descricao, parent), m_temMes(descricao.campo(QStringLiteral("MES")) != nullptr)
{
    // The month takes digits only, but in annex XLI.
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("MES")))) {
        // The cast gives null for an annex without a month, and the block is skipped. The limit of
        // two characters holds for XLI too; only the digits rule is left out there, so
        // verificarRegistro must still expect text that is no number.
        e->setMaxLength(2);
        if (descricao.classe != u"TFrmDigXLI")
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    }
}

// Completes the row before it is saved: the year is taken from the client table and the month is
// brought to two digits. Returning false refuses the record and leaves year and month untouched.
bool TFrmDigAnexo::verificarRegistro()
{
    if (!m_temMes)
        return true;
    // Read again at every save, so a year changed elsewhere while the form is open is the one
    // stored.
    DM->CdsCliente.reabrir();
    const TabelaMemoria &cadcli = DM->CdsCliente.tabela();
    // The year comes from column MEXER of the first row; with an empty table it is stored as an
    // empty text.
    const QString ano = cadcli.vazia() ? QString() : cadcli.texto(0, QStringLiteral("MEXER")).trimmed();
    const QString texto = textoControle(QStringLiteral("MES")).trimmed();
    bool numero = false;
    const int m = texto.toInt(&numero);
    // Reached with a blank month, or with letters in annex XLI. The focus goes back to the month
    // so that the user can correct it at once.
    if (!numero) {
        mensagem(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto), TipoMensagem::Erro,
                 QStringLiteral("Erro"));
        focarCampo(QStringLiteral("MES"));
        return false;
    }
    edicao()->definirCampo(&cadeia(), QStringLiteral("ANO"), ano);
    // "3" becomes "03". The stored month must have two digits because BtnPreencheAutoClick looks
    // the row up by the padded text.
    edicao()->definirCampo(&cadeia(), QStringLiteral("MES"), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    return true;
}

// ---- TFrmDigPrevidencia ---------------------------------------------------------------------------------

TFrmDigPrevidencia::TFrmDigPrevidencia(AnexoPrevidencia anexo, QWidget *parent)
    : TFrmDigAnexo(descricaoDigAnexo(anexo == AnexoPrevidencia::VII ? QStringLiteral("VII") : QStringLiteral("VIII")),
                   parent),
      m_anexo(anexo)
{
    BtnPreencheAuto = new QPushButton(QStringLiteral("Preencher Valores Automaticamente"));
    BtnPreencheAuto->setObjectName(QStringLiteral("BtnPreencheAuto"));
    // In a dialog, push buttons answer Enter unless told otherwise. Switched off here, so that
    // Enter in a field cannot start the automatic filling.
    BtnPreencheAuto->setAutoDefault(false);
    adicionarBotaoBarra(BtnPreencheAuto);
    RzBitBtn1 = new QPushButton(QStringLiteral("?"));
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setAutoDefault(false);
    RzBitBtn1->setToolTip(QStringLiteral("Critérios do Cálculo"));
    adicionarBotaoBarra(RzBitBtn1);
    connect(BtnPreencheAuto, &QPushButton::clicked, this, &TFrmDigPrevidencia::BtnPreencheAutoClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmDigPrevidencia::RzBitBtn1Click);
    // Runs after the save of the base, which was connected first.
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmDigPrevidencia::depoisDeGravar);

    // Leaving the month decides at once whether the opening balances can be typed.
    if (QWidget *m = controle(QStringLiteral("MES")))
        FormEdicao::aoSairDoCampo(m, [this] { DBMESExit(); });
    if (QWidget *e = controle(QStringLiteral("ENTIDADE")))
        FormEdicao::aoSairDoCampo(e, [this] { mostrarNomeEntidade(textoControle(QStringLiteral("ENTIDADE"))); });
    // Only the six typed amounts of each area are watched, as 4 and 8 are results. Leaving amounts
    // 1 to 3 recomputes the group starting at 1, leaving 5 to 7 the one starting at 5: after
    // ED_VALOR6, ED_VALOR8 is computed anew. The captured prefix points at a literal of AREAS,
    // which lasts as long as the program.
    for (const Area &a : AREAS)
        for (int n : {1, 2, 3, 5, 6, 7})
            if (QWidget *w = controle(valor(a.prefixo, n)))
                FormEdicao::aoSairDoCampo(w, [this, p = QLatin1String(a.prefixo), n] { fecharSaldo(p, n <= 3 ? 1 : 5); });
}

// The opening balances, amounts 1 and 5 of each area, can be typed only in January; in the other
// months their fields are disabled. Outside editing nothing changes.
void TFrmDigPrevidencia::DBMESExit()
{
    if (!editando())
        return;
    // Padding makes "1" and "01" count alike, since this runs before the save brings the month to
    // two digits.
    const bool janeiro =
        textoControle(QStringLiteral("MES")).trimmed().rightJustified(2, QLatin1Char('0')) == QLatin1String("01");
    for (const Area &a : AREAS)
        for (int n : {1, 5})
            if (QWidget *w = controle(valor(a.prefixo, n)))
                w->setEnabled(janeiro);
}

// Closing balance = opening + added - taken off, written to the fourth place of the group. With
// primeiro 5 and the amounts 100,00, 50,00 and 30,00 in fields 5 to 7, field 8 receives 120,00.
void TFrmDigPrevidencia::fecharSaldo(const QString &area, int primeiro)
{
    // Leaving a field while merely browsing must not write into the row, so nothing happens unless
    // it is being edited.
    if (!editando())
        return;
    const auto texto = [&](int n) { return decimalDoTexto(textoControle(QStringLiteral("%1_VALOR%2").arg(area).arg(n))); };
    const Decimal saldo = texto(primeiro) + texto(primeiro + 1) - texto(primeiro + 2);
    edicao()->definirCampo(&cadeia(), QStringLiteral("%1_VALOR%2").arg(area).arg(primeiro + 3), saldo.paraTexto(2));
}

void TFrmDigPrevidencia::mostrarNomeEntidade(const QString &codigo)
{
    QLabel *rotulo = rotuloPesquisa(QStringLiteral("ENTIDADE"));
    const QString texto = codigo.trimmed();
    if (!rotulo || texto.isEmpty())
        return;
    bool numero = false;
    const int empresa = texto.toInt(&numero);
    // Set before the query, so that the label no longer shows the previous entity's name if the
    // query throws.
    QString nome = QStringLiteral("???");
    try {
        // The typed code is bound, never written into the statement.
        const TabelaMemoria t = numero ? ProvedorDados::consultar(
                                             DM->Conexao(),
                                             QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"),
                                             {empresa})
                                       : TabelaMemoria();
        if (!t.vazia())
            nome = t.texto(0, QStringLiteral("NOME"));
    } catch (...) {
        AppException(std::current_exception());
    }
    rotulo->setText(nome);
}

void TFrmDigPrevidencia::aoMudarRegistro()
{
    const TabelaMemoria &t = cadeia().tabela();
    // An empty table has no current row, and reading the entity without this test would go outside
    // the rows.
    if (t.atual() >= 0 && t.atual() < t.quantidade())
        mostrarNomeEntidade(t.texto(t.atual(), QStringLiteral("ENTIDADE")));
}

// A new row starts with the automatic filling available. The month rule is applied by hand because
// the user has not left the month field yet.
void TFrmDigPrevidencia::aoIncluir()
{
    BtnPreencheAuto->setEnabled(true);
    DBMESExit();
}

// The month is already in the row being altered, so the opening balances are opened or closed for
// it at once, without waiting for the user to pass through the field.
void TFrmDigPrevidencia::aoAlterar()
{
    BtnPreencheAuto->setEnabled(true);
    DBMESExit();
}

bool TFrmDigPrevidencia::verificarRegistro()
{
    // The base check goes first: it can refuse the record, and it writes the year that is read
    // back from the row below.
    if (!TFrmDigAnexo::verificarRegistro())
        return false;
    // The closing balances of the row follow from what was typed, whatever field was left last.
    for (const Area &a : AREAS) {
        fecharSaldo(QLatin1String(a.prefixo), 1);
        fecharSaldo(QLatin1String(a.prefixo), 5);
    }
    // Entity and year are noted while the row is still the current one, because depoisDeGravar
    // needs them after the save. An entity of 0 or more is also the sign that a record got through
    // the checks.
    m_entidadeGravada = textoControle(QStringLiteral("ENTIDADE")).trimmed().toInt();
    m_anoGravado = cadeia().tabela().texto(cadeia().tabela().atual(), QStringLiteral("ANO"));
    return true;
}

// Brings the entity's balances for the year up to date after a save, then reloads the form so the
// new figures show. The reload also follows a failed update, so the grid shows what is really
// stored.
void TFrmDigPrevidencia::depoisDeGravar()
{
    // Taking the value and resetting it to -1 in one step keeps a later click from updating again
    // for an old save. If the form is still editing, the save did not go through and the balances
    // are left alone.
    const int entidade = std::exchange(m_entidadeGravada, -1);
    if (entidade < 0 || editando())
        return; // nothing was saved
    try {
        const ResultadoPreenchimento r = PreenchimentoAnexos::atualizarSaldos(*DM, m_anexo, entidade, m_anoGravado);
        if (!r.ok)
            mensagem(r.mensagem, TipoMensagem::Erro, QStringLiteral("Erro"));
    } catch (...) {
        AppException(std::current_exception());
    }
    FormShow();
}

// Drops the edit in progress, lets PreenchimentoAnexos compute the row from entity and month,
// reloads the form and reopens the computed row for editing.
void TFrmDigPrevidencia::BtnPreencheAutoClick()
{
    // Read before the edit is cancelled below, since the controls may then show another record.
    const QString entidade = textoControle(QStringLiteral("ENTIDADE")).trimmed();
    const QString mes = textoControle(QStringLiteral("MES")).trimmed().left(2);
    if (entidade.isEmpty() || mes.isEmpty()) {
        mensagem(QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!"), TipoMensagem::Aviso,
                 ATENCAO);
        // Opens a new row, so the user can type the missing entity and month straight away.
        BtnIncluirClick();
        return;
    }
    // The filling works on the database and the form is reloaded afterwards, so the pending row is
    // abandoned first; amounts typed and not saved are lost.
    if (editando()) {
        edicao()->consultar();
        edicao()->cancelar();
    }
    ResultadoPreenchimento r;
    try {
        r = PreenchimentoAnexos::preencher(*DM, m_anexo, entidade, mes);
    } catch (...) {
        AppException(std::current_exception());
    }
    // Reloads before any message, and also when the filling failed, so the grid behind the message
    // is already current.
    FormShow();
    if (!r.mensagem.isEmpty())
        mensagem(r.mensagem, r.ok ? TipoMensagem::Informacao : TipoMensagem::Erro,
                 r.ok ? QString() : QStringLiteral("Erro"));
    if (!r.ok)
        return;
    // The row filled, ready for the opening balances of month 01.
    TabelaMemoria &t = cadeia().tabela();
    // Stored months have two digits, so a typed "3" must be searched as "03", or the row would not
    // be found.
    const QString mm = mes.rightJustified(2, QLatin1Char('0'));
    DM->CdsCliente.reabrir();
    const QString ano = DM->CdsCliente.tabela().vazia() ? QString()
                                                         : DM->CdsCliente.tabela().texto(0, QStringLiteral("MEXER")).trimmed();
    // Entity, month and year together pick the row, the year being read from the client table just
    // as verificarRegistro does when it stores it.
    const int linha = t.localizar({QStringLiteral("ENTIDADE"), QStringLiteral("MES"), QStringLiteral("ANO")},
                                  {entidade.toInt(), mm, ano});
    // If the row is not found, the cursor stays where the reload put it.
    if (linha >= 0)
        t.irPara(linha);
    edicao()->atualizarGrades();
    // Grid and fields must follow the cursor first, because BtnAlterarClick goes on to open the
    // current row for editing.
    edicao()->mostrarRegistro();
    BtnAlterarClick();
}

void TFrmDigPrevidencia::RzBitBtn1Click()
{
    mensagem(PreenchimentoAnexos::criterios(m_anexo), TipoMensagem::Informacao, QString());
}

// Must run before the launcher is built, as the launcher decides then which annexes to enable.
// Inserting replaces an entry with the same class name, so running it twice does no more than
// running it once.
void registrarDigitacaoAnexos(CatalogoAnexos &catalogo)
{
    for (const QString &n : anexosDigitados())
        catalogo.dialogos.insert(QStringLiteral("TFrmDig") + n, [n](QWidget *pai, const EscolhaAnexo &) -> QDialog * {
            // VII and VIII need the class with the balances; the other numerals are served by
            // TFrmDigAnexo with their description. The choices passed by the launcher are not
            // used, since these forms take entity and month from their own fields. The caller
            // receives a new dialog and has to take charge of it, as UAnexos does through
            // DialogoLocal.
            if (n == u"VII" || n == u"VIII")
                return new TFrmDigPrevidencia(anexoPrevidencia(n), pai);
            return new TFrmDigAnexo(descricaoDigAnexo(n), pai);
        });
}
