/*
 * Turns a reference spreadsheet into an XML packet, and joins a table's 2015 and 2017 packets into
 * one. Both jobs are driven by field lists that give each field its name, width, sheet column and
 * zero padding. A conversion looks up the table by the chosen name, reads the sheet, checks its
 * title row, copies the data rows into a table in memory and saves that at the end. The
 * unification fills a similar table from two packets by field name, so it depends on the 2017
 * packet that a conversion writes. Errors and stops raised along the way become a result with a
 * message, and since saving comes last, they leave the packet in the folder as it was.
 */
#include "ImportaXLS.h"

#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "LeitorPlanilha.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace
{

// The words a column's title is recognised by, from the role its field's name ends in.
QStringList titulosDoCampo(const QString &nome)
{
    // The tests go by the end of the name because the prefix changes from table to table:
    // DESTREC_CODIGO and DRIDS_CODIGO both get CODIGO and COD. The first word of each list is also
    // the one conferirTitulos shows as the expected title.
    if (nome.endsWith(QLatin1String("EXERCICIO")))
        return {QStringLiteral("EXERCICIO"), QStringLiteral("ANO")};
    if (nome.endsWith(QLatin1String("_CODIGO")))
        return {QStringLiteral("CODIGO"), QStringLiteral("COD")};
    if (nome.endsWith(QLatin1String("_DESCRICAO")))
        return {QStringLiteral("DESCRICAO"), QStringLiteral("DESC"), QStringLiteral("NOME")};
    if (nome.endsWith(QLatin1String("_TIPO")) || nome.endsWith(QLatin1String("_TIPO_CONTA")))
        return {QStringLiteral("TIPO")};
    if (nome.endsWith(QLatin1String("_CONTA_PAI")))
        return {QStringLiteral("PAI"), QStringLiteral("SUPERIOR")};
    // With no words, only the field's full name is accepted as the title.
    return {};
}

// Builds a field with its title words already worked out from the name. Column 0 means that the
// sheet does not supply it.
CampoReferencia campo(const char *nome, int largura, int coluna, int zeros = 0)
{
    return {QLatin1String(nome), largura, coluna, zeros, titulosDoCampo(QLatin1String(nome))};
}

// Shared by two tables with the same layout. The code is padded to two characters, so "5" in the
// sheet becomes "05".
const QList<CampoReferencia> CAMPOS_ESPECIFICACAO_RECURSO = {
    campo("EXERCICIO", 4, 1), campo("DRESP_CODIGO", 2, 2, 2), campo("DRESP_DESCRICAO", 250, 3),
    campo("DRESP_TIPO", 1, 4)};

// The order here is the order of the fields in the packet, not in the sheet, whose columns are
// given by the numbers. ECTCE_CODIGO has column 0: the packet has the field, but the conversion
// puts no value in it.
const QList<CampoReferencia> CAMPOS_ESPECIFICACAO_RECEITA = {
    campo("ECTCE_CODIGO", 11, 0),    campo("ESPRC_CODIGO", 16, 2),     campo("ESPRC_TIPO_CONTA", 1, 4),
    campo("ESPRC_CONTA_PAI", 10, 5), campo("ESPRC_DESCRICAO", 250, 3), campo("ECTCE_EXERCICIO", 4, 1)};

// The fields of a unified packet: those of the reference packet, copied by name rather than taken from the
// sheet.
QList<CampoReferencia> porNome(QList<CampoReferencia> campos)
{
    // The list was received by value, so the constant it came from keeps its columns and padding
    // for the conversion.
    for (CampoReferencia &c : campos)
        c.coluna = c.zeros = 0;
    return campos;
}

// The declared width is the same one valorDoCampo checks against, so a converted value fits the
// field it is put in.
QList<DefCampo> definicoes(const QList<CampoReferencia> &campos)
{
    QList<DefCampo> r;
    for (const CampoReferencia &c : campos)
        r << DefCampo::texto(c.nome, c.largura);
    return r;
}

QString nadaGerado(const QString &motivo)
{
    return QStringLiteral("Nenhum arquivo foi gerado: ") + motivo;
}

// Starts from a fresh result, so a path or row count already set by the caller does not reach the
// user with a failure: gravado is false, registros 0 and arquivo empty.
ResultadoImportacao falha(const QString &mensagem)
{
    ResultadoImportacao r;
    r.mensagem = mensagem;
    return r;
}

// The packet's path in the folder: an existing file of the same name in another letter case is the one
// replaced.
QString caminhoNaPasta(const QString &pasta, const QString &arquivo)
{
    return SistemaArquivos::caminhoReal(QDir(SistemaArquivos::caminhoReal(pasta)).filePath(arquivo));
}

// A cell the conversion cannot take: the sheet, row, column and field, and why. The sheet's name and the
// value quoted come from the workbook: their control and format characters are not shown as they are.
ErroAplicacao erroNaCelula(const Planilha &p, int linha, const CampoReferencia &c, const QString &motivo)
{
    return ErroAplicacao(textoMostrado(QStringLiteral("na planilha \"%1\", linha %2, coluna %3 (%4), %5.")
                                           .arg(p.nome())
                                           .arg(linha)
                                           .arg(letraColuna(c.coluna), c.nome, motivo)));
}

// The words of a title, in capitals and without accents: "Código da Destinação" gives CODIGO, DA,
// DESTINACAO.
QStringList palavras(const QString &titulo)
{
    // The decomposed form splits "Ó" into "O" and a separate accent mark, which is dropped.
    // Anything else that is neither letter nor digit becomes a space, so "DESTREC_CODIGO" gives
    // DESTREC and CODIGO.
    QString simples;
    for (const QChar ch : titulo.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing)
            simples += ch.isLetterOrNumber() ? ch.toUpper() : QChar(u' ');
    return simples.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString resumo(const QString &valor)
{
    // Only for quoting in messages: a text of 41 characters shows its first 40 and "...".
    constexpr int MOSTRADOS = 40;
    return valor.size() > MOSTRADOS ? valor.left(MOSTRADOS) + QStringLiteral("...") : valor;
}

// Row 1 must be the titles of this table's columns: a sheet of another table, or one whose columns are in
// another order, would otherwise be converted position by position into a wrong reference file.
void conferirTitulos(const Planilha &p, const TabelaReferencia &tabela)
{
    for (const CampoReferencia &c : tabela.campos) {
        if (c.coluna == 0)
            continue;
        // Asked before the text, since a cell holding an error value has a problem and an empty
        // text, and would otherwise be reported as a blank title.
        if (const QString problema = p.problema(1, c.coluna); !problema.isEmpty())
            throw erroNaCelula(p, 1, c, problema);
        const QString titulo = p.celula(1, c.coluna).trimmed();
        if (titulo.isEmpty())
            throw erroNaCelula(p, 1, c,
                               QStringLiteral("o título da coluna está em branco; a linha 1 deve trazer "
                                              "os títulos das colunas da tabela %1")
                                   .arg(tabela.tabela));
        const QStringList ditas = palavras(titulo);
        // Joining the words with "_" rebuilds a title that is the field's own name, which palavras
        // had split. Otherwise one whole word must match: "Cód. da Destinação" passes for a code
        // through COD, while "Codificação" does not.
        const bool reconhecido = ditas.join(QLatin1Char('_')) == c.nome ||
                                 std::any_of(c.titulos.cbegin(), c.titulos.cend(),
                                             [&](const QString &t) { return ditas.contains(t); });
        if (!reconhecido)
            throw erroNaCelula(p, 1, c,
                               QStringLiteral("o título \"%1\" não é o desta coluna na tabela %2 "
                                              "(esperado: %3); confira se a planilha é desta tabela")
                                   .arg(resumo(titulo), tabela.tabela, c.titulos.value(0, c.nome)));
    }
}

// The value of a field in a data row, as it goes into the packet; a value the field cannot hold whole is
// refused, never cut.
QString valorDoCampo(const Planilha &p, int linha, const CampoReferencia &c)
{
    // A formula without a result or an error value stops the conversion here instead of going into
    // the packet as an empty text.
    if (const QString problema = p.problema(linha, c.coluna); !problema.isEmpty())
        throw erroNaCelula(p, linha, c, problema);
    QString valor = p.celula(linha, c.coluna);
    // Column 2 holds the code in every table of tabelasReferencia. Wholly blank rows end the loop
    // in converterPlanilha before this point, so a blank code here means that something else in
    // the row is filled. A new table with its code in another column would need this test changed.
    if (c.coluna == 2 && valor.trimmed().isEmpty())
        throw erroNaCelula(p, linha, c,
                           QStringLiteral("o código está em branco; somente uma linha inteiramente "
                                          "em branco encerra a tabela"));
    // Padding comes before the width check, so the check measures the value as it will be stored:
    // "16" with six zeros is "000016". Fields without padding keep their outer spaces, which count
    // towards the width.
    if (c.zeros > 0)
        valor = STRZERO(valor.trimmed(), c.zeros);
    if (valor.size() > c.largura)
        throw erroNaCelula(p, linha, c,
                           QStringLiteral("o valor \"%1\" tem %2 caracteres e o campo aceita no "
                                          "máximo %3")
                               .arg(resumo(valor))
                               .arg(valor.size())
                               .arg(c.largura));
    return valor;
}

// Each callback is optional, and calling an empty std::function would throw.
void avisar(const std::function<void(const QString &)> &f, const QString &texto)
{
    if (f)
        f(texto);
}

} // namespace

const QList<TabelaReferencia> &tabelasReferencia()
{
    // Built on the first call and kept until the program ends, so the pointers tabelaDaPlanilha
    // returns into it stay valid.
    static const QList<TabelaReferencia> tabelas = {
        {QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO"),
         {campo("EXERCICIO", 4, 1), campo("DESTREC_CODIGO", 6, 2, 6), campo("DESTREC_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_IDUSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_IDUSO"),
         {campo("EXERCICIO", 4, 1), campo("DRIDS_CODIGO", 1, 2), campo("DRIDS_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_GRUPO"),
         {campo("EXERCICIO", 4, 1), campo("DRGRP_CODIGO", 1, 2), campo("DRGRP_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC"), CAMPOS_ESPECIFICACAO_RECURSO},
        {QStringLiteral("ESPECIFICACAO_RECURSO_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECURSO"),
         CAMPOS_ESPECIFICACAO_RECURSO},
        {QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECEITA"),
         CAMPOS_ESPECIFICACAO_RECEITA},
    };
    return tabelas;
}

const TabelaReferencia *tabelaDaPlanilha(const QString &planilha)
{
    for (const TabelaReferencia &t : tabelasReferencia())
        if (t.planilha == planilha)
            return &t;
    return nullptr;
}

const QList<Unificacao> &unificacoes()
{
    // Four of the six tables have an entry; for the other two criarUnificado answers that there is
    // no unified file. Columns are 0 because the values come from packets, by field name.
    static const QList<Unificacao> lista = {
        {QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO"),
         {campo("EXERCICIO", 4, 0), campo("DESTREC_CODIGO", 6, 0), campo("DESTREC_DESCRICAO", 250, 0)}},
        {QStringLiteral("DESTINACAO_RECURSO_IDUSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_IDUSO"),
         {campo("EXERCICIO", 4, 0), campo("DRIDS_CODIGO", 1, 0), campo("DRIDS_DESCRICAO", 250, 0)}},
        {QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_GRUPO"),
         {campo("EXERCICIO", 4, 0), campo("DRGRP_CODIGO", 1, 0), campo("DRGRP_DESCRICAO", 250, 0)}},
        {QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECEITA"),
         porNome(CAMPOS_ESPECIFICACAO_RECEITA), true},
    };
    return lista;
}

const Unificacao *unificacaoDaPlanilha(const QString &planilha)
{
    for (const Unificacao &u : unificacoes())
        if (u.planilha == planilha)
            return &u;
    return nullptr;
}

QString codigoReceitaUnificado(const QString &codigo)
{
    // Ten characters and six points give 16, the full width of ESPRC_CODIGO. Characters after the
    // tenth are left out, and a shorter code gives empty groups: "1112" becomes "1.1.1.2...".
    return QStringList{codigo.mid(0, 1), codigo.mid(1, 1), codigo.mid(2, 1), codigo.mid(3, 1),
                       codigo.mid(4, 2), codigo.mid(6, 2), codigo.mid(8, 2)}
        .join(QLatin1Char('.'));
}

ResultadoImportacao converterPlanilha(const QString &selecao, const QString &planilha, const QString &pasta,
                                      const AcompanhamentoImportacao &a)
{
    const QString arquivoPlanilha = SistemaArquivos::caminhoReal(planilha);
    if (planilha.trimmed().isEmpty() || !SistemaArquivos::existeArquivo(arquivoPlanilha))
        return falha(QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));
    const TabelaReferencia *tabela = tabelaDaPlanilha(selecao);
    if (!tabela)
        return falha(nadaGerado(
            QStringLiteral("\"%1\" não é uma das planilhas de referência conhecidas.").arg(selecao)));
    if (pasta.trimmed().isEmpty() || !SistemaArquivos::existePasta(pasta))
        return falha(nadaGerado(QStringLiteral("a pasta das tabelas de referência não foi encontrada.")));

    ResultadoImportacao r;
    try {
        avisar(a.status, QStringLiteral("Inicio da ") + tabela->tabela + QStringLiteral("_2017"));
        // The reading's progress runs on a scale of its own (the entries of the archive's list as they are
        // checked and then the bytes of its parts, or steps of the .xls reader when their number is not
        // known), then the rows' on theirs.
        OpcoesPlanilha opcoes;
        // The reader keeps cell contents only up to the highest column the table uses, 5 for
        // ESPECIFICACAO_RECEITA. A cell beyond it still marks its row as filled, so that row does
        // not count as blank.
        for (const CampoReferencia &c : tabela->campos)
            opcoes.colunas = std::max(opcoes.colunas, c.coluna);
        opcoes.parar = a.parar;
        if (a.total || a.posicao) {
            // Byte counts may not fit the bar's int, so they are scaled to 0-1000: 300 of 1200
            // gives 250. A total of 0, as the .xls reader reports, sets the maximum to 0. The
            // lambda remembers the last scale, starting at -1, so the maximum is set on the first
            // report and then only when it changes.
            opcoes.progresso = [&a, escala = -1](qint64 feito, qint64 total) mutable {
                constexpr int ESCALA = 1000;
                if (a.total && escala != (total > 0 ? ESCALA : 0))
                    a.total(escala = total > 0 ? ESCALA : 0);
                if (a.posicao)
                    a.posicao(total > 0 ? int(feito * ESCALA / total) : 0);
            };
        }
        const Planilha p = Planilha::ler(arquivoPlanilha, opcoes);
        // Must pass before any row is copied, because from here on the values are taken by column
        // number alone.
        conferirTitulos(p, *tabela);
        if (a.total)
            a.total(p.linhas() + 1);
        TabelaMemoria t(definicoes(tabela->campos));
        t.nome = tabela->tabela;
        for (int linha = 2; linha <= p.linhas(); ++linha) {
            // The court's sheets end at the first blank row; what follows is notes.
            if (p.linhaEmBranco(linha)) {
                avisar(a.barra, QString());
                break;
            }
            // Thrown rather than returned, so that a stop between rows ends in the same handler as
            // one during the reading.
            if (a.parar && a.parar())
                throw LeituraCancelada();
            const int novo = t.acrescentar();
            // Fields with column 0 are skipped and stay without a value.
            for (const CampoReferencia &c : tabela->campos)
                if (c.coluna > 0)
                    t.definir(novo, c.nome, valorDoCampo(p, linha, c));
            // Columns 2 and 3 are the code and the description in every table; they are shown as
            // the sheet has them, without the zero padding.
            avisar(a.barra, p.celula(linha, 2) + QStringLiteral(" - ") + p.celula(linha, 3));
            if (a.posicao)
                a.posicao(linha);
        }
        r.registros = t.quantidade();
        // Reached when the sheet has only its titles or when row 2 is blank. Returning here keeps
        // an empty table from replacing the existing packet.
        if (t.vazia())
            return falha(
                nadaGerado(QStringLiteral("a planilha \"%1\" não tem linhas de dados (a linha 2 está "
                                          "em branco).")
                               .arg(textoMostrado(QDir::toNativeSeparators(planilha)))));
        t.mesclarAlteracoes();
        r.arquivo = caminhoNaPasta(pasta, tabela->arquivo());
        salvarPacote(t, r.arquivo, FormaPacote::XmlAnsi);
        avisar(a.status, QStringLiteral("Fim da ") + tabela->tabela + QStringLiteral("_2017"));
    } catch (const LeituraCancelada &) {
        // The cancelado flag lets the caller tell a requested stop from a failure, as gravado is
        // false in both.
        ResultadoImportacao cancelado = falha(nadaGerado(QStringLiteral("a importação foi cancelada.")));
        cancelado.cancelado = true;
        return cancelado;
    } catch (const ErroAplicacao &e) {
        return falha(nadaGerado(e.mensagem()));
    }
    // Set only once salvarPacote has returned without throwing.
    r.gravado = true;
    r.mensagem = QStringLiteral("Arquivos Gerados Com Sucesso!");
    return r;
}

ResultadoImportacao criarUnificado(const QString &selecao, const QString &pasta,
                                   const AcompanhamentoImportacao &a)
{
    const Unificacao *u = unificacaoDaPlanilha(selecao);
    if (!u)
        return falha(nadaGerado(QStringLiteral("\"%1\" não tem arquivo unificado.").arg(selecao)));
    avisar(a.status, QStringLiteral("INICIO DA ") + u->arquivo());

    TabelaMemoria unificada(definicoes(u->campos));
    unificada.nome = u->tabela;
    ResultadoImportacao r;
    try {
        // The order of the years is the order of the rows in the unified packet. Both packets must
        // exist: if 2017 is missing, the 2015 rows already gathered are discarded and nothing is
        // saved.
        for (const QString &ano : {QStringLiteral("2015"), QStringLiteral("2017")}) {
            const QString nome = u->tabela + QLatin1Char('_') + ano + QStringLiteral(".XML");
            const QString origem = caminhoNaPasta(pasta, nome);
            if (!SistemaArquivos::existeArquivo(origem))
                return falha(nadaGerado(QStringLiteral("o arquivo \"%1\" não foi encontrado em \"%2\".")
                                            .arg(nome, QDir::toNativeSeparators(pasta))));
            const TabelaMemoria t = lerPacote(origem);
            // Only the 2017 codes are rewritten, since those of 2015 already have their points.
            // Passing "1.1.1.2.01.00.00" through codigoReceitaUnificado would count the points as
            // characters and give "1...1...1..2..01".
            const bool reescrever = u->reescreverCodigoReceita && ano == QLatin1String("2017");
            for (int linha = 0; linha < t.quantidade(); ++linha) {
                const int novo = unificada.acrescentar();
                for (const CampoReferencia &c : u->campos) {
                    // A field that one year's packet does not have is left without a value in that
                    // year's rows, and is not an error.
                    if (!t.temCampo(c.nome))
                        continue;
                    const QVariant valor = t.valor(linha, c.nome);
                    if (reescrever && c.nome == QLatin1String("ESPRC_CODIGO"))
                        unificada.definir(novo, c.nome, codigoReceitaUnificado(valor.toString()));
                    else
                        unificada.definir(novo, c.nome, valor);
                }
            }
        }
        unificada.mesclarAlteracoes();
        r.arquivo = caminhoNaPasta(pasta, u->arquivo());
        salvarPacote(unificada, r.arquivo, FormaPacote::XmlAnsi);
    } catch (const ErroAplicacao &e) {
        return falha(nadaGerado(e.mensagem()));
    }
    // Counts the rows of both years together.
    r.registros = unificada.quantidade();
    r.gravado = true;
    r.mensagem = QStringLiteral("Processo Efetuado !");
    return r;
}
