/*
 * Builds the current-account text that goes with a diary line. LeitorLinhaDiario copies a query
 * row into a LinhaDiario, and montar uses the line's tag to find a rule, an ordered list of
 * components. Montagem turns each component into zero or more parts, asking the look-ups where the
 * row is not enough, and the parts are joined with "|". A component may instead return no value,
 * which leaves the whole text empty. Data problems do not stop the run: they are collected as
 * occurrences and returned beside the text.
 */
#include "ContaCorrenteDiario.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "TabelaMemoria.h"

#include <QHash>

#include <array>

namespace
{

using ContaCorrenteDiario::Componente;

// A value made only of spaces counts as not informed, as an empty one does.
bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The chosen value is returned as it came, without trimming; only the test ignores spaces.
QString ouSeVazio(const QString &valor, const QString &alternativa)
{
    return vazio(valor) ? alternativa : valor;
}

// "Lançto Sequencial (Diário): "<n>"" and its kin end with the line's number between double quotes.
QString entreAspas(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

const QString RESOLVER_OBRA = QStringLiteral("Módulo Contas > Cad.Auxiliar > Cad de Obras");

// Everything one line's components share: the row, the run, the look-ups and the entries asked for.
struct Montagem {
    // The row, the context and the look-ups are held by reference, so a Montagem must not outlive
    // the call that builds it.
    const LinhaDiario &l;
    const ContextoGeracao &c;
    ConsultasContaCorrente &consultas;
    // When false, tag 6 does not look the entity up by the supplier's identification and falls
    // back to COD_TCE.
    bool entidadeDoFornecedor;
    // Filled by the component methods and copied into the result by montar, even when a component
    // empties the text.
    QList<OcorrenciaContaCorrente> ocorrencias;

    QString destinacao() const { return STRZERO(l.DESTREC_CODIGO, 6); }

    // Drops the year of a number such as "000123/2020", whose seventh character is the slash,
    // giving "000123". Without a slash there, the document is returned whole and without zero
    // padding, unlike in numeroEmpenho.
    QString empenhoSemAno() const { return l.NDOC.mid(6, 1) == QLatin1String("/") ? l.NDOC.left(6) : l.NDOC; }

    // The appropriation followed by the destination. Characters 36-37 of the query's code are the
    // subelement of the nature: a payable of an earlier year ("99") takes the subelement of its earlier
    // classification, a commitment without one ("00") the subelement it was split into.
    QString dotacao()
    {
        // The replacement keeps 35 characters, puts two new ones at positions 36-37 and keeps the
        // next eight, so the positions after the subelement do not move. When no replacement is
        // found, the code goes out unchanged, with its "99" or "00".
        const QString &d = l.DOT_CODIGORESUMIDO;
        const QString subelemento = d.mid(35, 2);
        if (subelemento == QLatin1String("99")) {
            // The look-up needs the number without its year because the year goes separately in
            // ANO_DOC. Characters 11-12 of the classification found are the ones used as
            // subelement.
            const QString anterior = consultas.classificacaoAnterior(empenhoSemAno(), l.ANO_DOC);
            if (!vazio(anterior))
                return d.left(35) + anterior.mid(10, 2) + d.mid(37, 8) + destinacao();
        } else if (subelemento == QLatin1String("00") && !vazio(l.PKEMP)) {
            // Reached only with a PKEMP, the key of this look-up; without it the "00" stays and
            // nothing is queried.
            const QString desdobro = consultas.desdobramento(l.PKEMP);
            if (!vazio(desdobro))
                return d.left(35) + desdobro + d.mid(37, 8) + destinacao();
        }
        return d + destinacao();
    }

    // Without a revenue code it records the occurrence and returns no value, which empties the
    // whole text, including the other components of tags such as 14 and 38.
    std::optional<QStringList> receitaTribunal()
    {
        if (vazio(l.ESPRC_CODIGO)) {
            ocorrencias.append(
                {false, 3, QStringLiteral("Receita"),
                 QStringLiteral("Cód. Receita Não Informada para Nro de Controle: ") + l.SEQUENCIA,
                 QStringLiteral("Completar categoria de receita no Diário > Manutenção de "
                                "Lançamentos ou Lançamentos Independentes"),
                 true});
            return std::nullopt;
        }
        return QStringList{consultas.receitaTribunal(l.ESPRC_CODIGO)};
    }

    // The account's first two digits decide first: "35" takes the receiving body and "45" the
    // granting one, each falling back to COD_TCE when blank. Other accounts use the supplier's
    // entity only if the caller asked for it and the line has an identification.
    std::optional<QStringList> entidadeTag6()
    {
        const QString prefixo = l.BALCO.left(2);
        if (prefixo == QLatin1String("35"))
            return QStringList{ouSeVazio(l.ORGAORECEBEDOR, l.COD_TCE)};
        if (prefixo == QLatin1String("45"))
            return QStringList{ouSeVazio(l.ORGAOCONCESSOR, l.COD_TCE)};
        if (vazio(l.FORN_IDENT) || !entidadeDoFornecedor)
            return QStringList{l.COD_TCE};
        // An identification that yields no entity empties the whole text; COD_TCE is not used as a
        // substitute here, and no occurrence is added by this method.
        const std::optional<QString> entidade = consultas.entidadePorIdentificacao(l.FORN_IDENT);
        if (!entidade)
            return std::nullopt;
        return QStringList{*entidade};
    }

    // Three problems with two outcomes. A missing code or year, or a work without a geo code, adds
    // an occurrence but keeps the text, with an empty first part: year 2020 gives "|2020". A work
    // that the look-up does not find adds an occurrence and empties the text.
    std::optional<QStringList> obra()
    {
        const QString continuacao =
            QStringLiteral(" Numero/Ano da Obra: ") + l.EMPOP_CODIGO + QLatin1Char('/') + l.EMPOP_ANO;
        if (vazio(l.EMPOP_CODIGO) || vazio(l.EMPOP_ANO)) {
            ocorrencias.append(
                {true, 4, QStringLiteral("Obra"),
                 QStringLiteral("Código da Obra não informado. Lançto. Sequencial (Diário): ") +
                     entreAspas(l.SEQUENCIA),
                 QStringLiteral("Módulo Diário > Lcto Inicial > Obras - Saldo Inicial"), true});
            return QStringList{QString(), l.EMPOP_ANO};
        }
        // Two levels of absence: no value means the work was not found, while a blank string means
        // it was found without a geo code. They lead to different occurrences and must not be
        // merged.
        const std::optional<QString> geo = consultas.geoObra(l.EMPOP_CODIGO, l.EMPOP_ANO);
        if (!geo) {
            ocorrencias.append({false, 5, QStringLiteral("Obra"),
                                QStringLiteral("Código da Obra invalido. Lançto. Sequencial (Diário): ") +
                                    entreAspas(l.SEQUENCIA) + continuacao,
                                RESOLVER_OBRA, true});
            return std::nullopt;
        }
        if (vazio(*geo))
            ocorrencias.append(
                {false, 6, QStringLiteral("Obra"),
                 QStringLiteral(
                     "Código da GeoObra invalido ou não informado. Lançto. Sequencial (Diário): ") +
                     entreAspas(l.SEQUENCIA) + continuacao,
                 RESOLVER_OBRA, true});
        return QStringList{*geo, l.EMPOP_ANO};
    }

    // Law, decree, alteration type and resource type of the budget alteration of the line.
    QStringList leiDecretoTipos()
    {
        // These defaults go out when the line has no budget alteration: zeroed law and decree and
        // type "0". The account test at the end of the list is not reached in that case either.
        QString lei = QStringLiteral("00000/0000");
        QString decreto = lei;
        QString tipo = QStringLiteral("0");
        QString recurso;
        const std::optional<AlteracaoDiario> a = consultas.alteracao(l.DESALD);
        if (a) {
            lei = STRZERO(a->LEI, 5) + QLatin1Char('/') + STRZERO(a->ANOLEI, 4);
            decreto = STRZERO(a->DECRETO, 5) + QLatin1Char('/') + STRZERO(a->ANODECRETO, 4);
            const Decimal zero;
            // A zero amount is neither positive nor negative, so only the account test can then
            // change the type from "0".
            const bool positivo = a->VALOR > zero;
            const bool negativo = a->VALOR < zero;
            const QString ie = a->IE.trimmed();
            const QString credito = a->CREDITO.trimmed();
            const bool movimentoA = a->TIPOMOV.trimmed() == QLatin1String("A");
            // Each later test that holds overrides the earlier ones.
            const std::array<std::pair<bool, const char *>, 11> testes{{
                {ie == QLatin1String("1") && negativo, "1"},
                {a->DOTAC.ehZero() && positivo && (credito == QLatin1String("ES") || credito.isEmpty()), "2"},
                {credito == QLatin1String("EX") && positivo, "3"},
                {positivo && (!a->DOTAC.ehZero() || credito == QLatin1String("OR")), "4"},
                {ie == QLatin1String("8") && positivo, "5"},
                {ie == QLatin1String("8") && negativo, "6"},
                {ie == QLatin1String("9") && positivo && movimentoA, "7"},
                {ie == QLatin1String("9") && negativo && movimentoA, "8"},
                {ie == QLatin1String("9") && positivo && !movimentoA, "9"},
                {ie == QLatin1String("9") && negativo && !movimentoA, "10"},
                {l.BALCO.startsWith(QLatin1String("52213030")) ||
                     l.BALCO.startsWith(QLatin1String("52213090")) ||
                     l.BALCO.startsWith(QLatin1String("52219040")),
                 "1"},
            }};
            // The loop does not stop at the first match, so the order of the list is part of the
            // rule. With amount 100, DOTAC zero, blank CREDITO, IE "9" and TIPOMOV "A", the second
            // test gives "2" and the seventh replaces it with "7"; an account beginning 52213030
            // would then turn it into "1".
            for (const auto &[vale, valor] : testes)
                if (vale)
                    tipo = QLatin1String(valor);
            recurso = a->ALTLOA_TIPORECURSOS;
        }
        // Must come after the tests, since it depends on the final type: type "1" forces resource
        // "1" and discards the one read from the alteration.
        recurso = tipo == QLatin1String("1") ? QStringLiteral("1") : Ret(QStringLiteral("S"), recurso, 1);
        return {lei, decreto, tipo, recurso};
    }

    // The parts of a component; nothing when the component empties the whole text.
    std::optional<QStringList> partes(Componente componente)
    {
        // The number of parts differs by component: ContaBancaria returns one string that already
        // contains its bars, while DestinacaoRecurso returns four parts. An empty string still
        // holds its place between bars; an empty list adds nothing, not even a bar.
        switch (componente) {
        case Componente::ContaBancaria:
            return QStringList{
                ContaCorrenteDiario::contaBancaria(l, c.opcoes().CkZeroAEsquerdaNaContaBancaria)};
        case Componente::DestinacaoRecurso:
            return QStringList{l.DRIDS_CODIGO, l.DRGRP_CODIGO, l.DRESP_CODIGO, destinacao()};
        case Componente::CnpjCpf:
            return QStringList{MascaraCnpjCpfCei(l.CG_IDENTIFICACAO)};
        case Componente::Ano:
            return QStringList{c.parametros().ano()};
        case Componente::Mes:
            return QStringList{c.parametros().mes()};
        case Componente::Bimestre:
            return QStringList{c.parametros().bimestre()};
        case Componente::EntidadeTag6:
            return entidadeTag6();
        case Componente::RecebedorOuEntidade:
            return QStringList{ouSeVazio(l.ORGAORECEBEDOR, l.COD_TCE)};
        case Componente::NaturezaDespesa:
            return QStringList{l.NDESP_CODIGO};
        // Seven groups of 1, 1, 1, 1, 2, 2 and 2 digits: "1112040100" becomes "1.1.1.2.04.01.00".
        // A shorter code leaves its last groups empty, but the six dots remain.
        case Componente::MascaraReceita: {
            const QString &e = l.ESPRC_CODIGO;
            return QStringList{QStringList{e.mid(0, 1), e.mid(1, 1), e.mid(2, 1), e.mid(3, 1), e.mid(4, 2),
                                           e.mid(6, 2), e.mid(8, 2)}
                                   .join(QLatin1Char('.'))};
        }
        case Componente::Dotacao:
            return QStringList{dotacao()};
        // A line without an alteration type gets "0", so this position is filled in either case.
        case Componente::TipoAlteracao:
            return QStringList{STRZERO(consultas.tipoAlteracao(l.DESALD).value_or(QStringLiteral("0")), 1)};
        case Componente::Orgao:
            return QStringList{l.ORG_CODIGO};
        case Componente::Unidade:
            return QStringList{
                CodigosAplic::codigoUnidade(l.UNOR_CODIGO, c.opcoes().CkZeroADireitaNaUnidade)};
        case Componente::Empenho:
            return QStringList{ContaCorrenteDiario::numeroEmpenho(l.NDOC, l.ANO_DOC)};
        case Componente::ReceitaTribunal:
            return receitaTribunal();
        case Componente::Imovel:
            return QStringList{l.IMOV_MATRICULA};
        case Componente::Contrato:
            return QStringList{ContaCorrenteDiario::contrato(l)};
        case Componente::Convenio:
            return QStringList{ContaCorrenteDiario::convenio(l)};
        case Componente::DocumentoPagamento:
            return QStringList{l.PGTODOC_NUMDOCUMENTO, l.PGTODOC_TIPODOCUMENTO, l.PGTO_NUMERO};
        case Componente::BemMovel: {
            const QString numero =
                ContaCorrenteDiario::bemMovel(l.MOV_NUMRP, c.opcoes().CkNumeroBemMovelDiferenciado);
            // An empty number empties the whole text, whether MOV_NUMRP was blank or bemMovel
            // found no prefix for it.
            if (numero.isEmpty())
                return std::nullopt;
            return QStringList{numero};
        }
        case Componente::Funcao:
            return QStringList{l.FN_CODIGO};
        case Componente::Subfuncao:
            return QStringList{l.SFN_CODIGO};
        case Componente::Programa:
            return QStringList{l.PRG_CODIGO};
        case Componente::ExercicioPPA:
            return QStringList{l.PPA_EXERCICIO};
        case Componente::ProjetoAtividade:
            // With the option on, a zero goes in after the first digit: "2015" becomes "20015".
            // Otherwise the zeros go in front and the same number becomes "02015".
            if (c.opcoes().CkZeroADireitaNoProjetoAtividade == QLatin1String("S"))
                return QStringList{l.PRAT_NUMERO.left(1) + QLatin1Char('0') + l.PRAT_NUMERO.mid(1, 3)};
            return QStringList{STRZERO(l.PRAT_NUMERO, 5)};
        case Componente::Obra:
            return obra();
        case Componente::Competencia: {
            // Without a value the component adds no part at all, so in tag 26 the function follows
            // the CNPJ/CPF directly.
            const std::optional<QString> competencia = consultas.competencia(l.SEQUENCIA);
            return competencia ? QStringList{*competencia} : QStringList{};
        }
        case Componente::CategoriaElemento:
            return QStringList{l.CTEC_CODIGO, l.NDESP_CODIGO2, l.MDAP_CODIGO, l.ELDE_CODIGO};
        case Componente::DividaFundada:
            return QStringList{l.CODDIVIDA_FUNDADA};
        case Componente::LeiDecretoTipos:
            return leiDecretoTipos();
        case Componente::ExercicioCompetencia:
            return QStringList{
                ouSeVazio(l.EXERC_COMPET, QLatin1String(ContaCorrenteDiario::EXERCICIO_COMPETENCIA_PADRAO))};
        case Componente::EntidadeTribunal:
            return QStringList{l.COD_TCE};
        }
        return QStringList{};
    }
};

} // namespace

// The order here must be the same as in operator[], because LeitorLinhaDiario pairs the two by
// position. A column added or moved in only one of them would put values into the wrong fields.
const QStringList &LinhaDiario::colunas()
{
    static const QStringList c{
        "SEQUENCIA",
        "BALCO",
        "TAG",
        "DOT_CODIGORESUMIDO",
        "DESTREC_CODIGO",
        "NDESP_CODIGO",
        "CTEC_CODIGO",
        "NDESP_CODIGO2",
        "MDAP_CODIGO",
        "ELDE_CODIGO",
        "ESPRC_CODIGO",
        "FN_CODIGO",
        "SFN_CODIGO",
        "PRG_CODIGO",
        "PRAT_NUMERO",
        "PPA_EXERCICIO",
        "EXERC_COMPET",
        "DRIDS_CODIGO",
        "DRGRP_CODIGO",
        "DRESP_CODIGO",
        "FORN_TIPO",
        "CG_IDENTIFICACAO",
        "FORN_IDENT",
        "BCO_CODIGO",
        "AGN_CODIGO",
        "CCBCO_NUMERO",
        "CCBCO_TIPO",
        "NDOC",
        "ANO_DOC",
        "ORG_CODIGO",
        "UNOR_CODIGO",
        "IMOV_MATRICULA",
        "MOV_NUMRP",
        "ANO_CONTRATO",
        "CONT_NUMERO",
        "CONT_NUMADITIVO",
        "CONT_TIPO",
        "CONV_NUMERO",
        "ANO_CONV",
        "CONV_NUMADITIVO",
        "CONVENIO_ADIT_ANO",
        "PGTODOC_NUMDOCUMENTO",
        "PGTODOC_TIPODOCUMENTO",
        "PGTO_NUMERO",
        "EMPOP_CODIGO",
        "EMPOP_ANO",
        "COD_TCE",
        "ORGAORECEBEDOR",
        "ORGAOCONCESSOR",
        "DESALD",
        "CODDIVIDA_FUNDADA",
        "PKEMP",
    };
    return c;
}

QString &LinhaDiario::operator[](int coluna)
{
    // Maps a position in colunas() to its member. The index is not checked, so it must lie between
    // 0 and 51.
    QString *membros[] = {
        &SEQUENCIA,
        &BALCO,
        &TAG,
        &DOT_CODIGORESUMIDO,
        &DESTREC_CODIGO,
        &NDESP_CODIGO,
        &CTEC_CODIGO,
        &NDESP_CODIGO2,
        &MDAP_CODIGO,
        &ELDE_CODIGO,
        &ESPRC_CODIGO,
        &FN_CODIGO,
        &SFN_CODIGO,
        &PRG_CODIGO,
        &PRAT_NUMERO,
        &PPA_EXERCICIO,
        &EXERC_COMPET,
        &DRIDS_CODIGO,
        &DRGRP_CODIGO,
        &DRESP_CODIGO,
        &FORN_TIPO,
        &CG_IDENTIFICACAO,
        &FORN_IDENT,
        &BCO_CODIGO,
        &AGN_CODIGO,
        &CCBCO_NUMERO,
        &CCBCO_TIPO,
        &NDOC,
        &ANO_DOC,
        &ORG_CODIGO,
        &UNOR_CODIGO,
        &IMOV_MATRICULA,
        &MOV_NUMRP,
        &ANO_CONTRATO,
        &CONT_NUMERO,
        &CONT_NUMADITIVO,
        &CONT_TIPO,
        &CONV_NUMERO,
        &ANO_CONV,
        &CONV_NUMADITIVO,
        &CONVENIO_ADIT_ANO,
        &PGTODOC_NUMDOCUMENTO,
        &PGTODOC_TIPODOCUMENTO,
        &PGTO_NUMERO,
        &EMPOP_CODIGO,
        &EMPOP_ANO,
        &COD_TCE,
        &ORGAORECEBEDOR,
        &ORGAOCONCESSOR,
        &DESALD,
        &CODDIVIDA_FUNDADA,
        &PKEMP,
    };
    // Stops the build if a pointer is added or removed without updating the count; it cannot see
    // the length of colunas() or a difference in order.
    static_assert(sizeof(membros) / sizeof(membros[0]) == 52);
    return *membros[coluna];
}

// Resolves each column name to its index and reading kind once, so ler does no search by name for
// each row. Both lists grow together, and position i in them is position i of
// LinhaDiario::colunas().
LeitorLinhaDiario::LeitorLinhaDiario(const TabelaMemoria &consulta) : m_consulta(consulta)
{
    for (const QString &nome : LinhaDiario::colunas()) {
        const int c = consulta.campoObrigatorio(nome);
        const DefCampo &campo = consulta.campos()[c];
        m_indices.append(c);
        // Decimal columns share the text kind: a value stored as a string is copied as it is, and
        // another kind of value still reaches the general conversion in ler.
        m_tipos.append(campo.ehTexto() || campo.tipo == TipoCampo::Decimal ? Leitura::Texto
                       : campo.tipo == TipoCampo::Inteiro                   ? Leitura::Inteiro
                                                                            : Leitura::Outra);
    }
}

void LeitorLinhaDiario::ler(int linha, LinhaDiario &destino) const
{
    // The row is found once per line, and each column is read by the kind found for it once: the text the
    // table holds is handed over as it is (a shared copy), a whole number written in digits; anything
    // else, and a value of another kind than its column's, as TabelaMemoria::texto writes it.
    const std::vector<QVariant> &valores = m_consulta.linhaFisica(m_consulta.linhaFisicaDaVisao(linha)).valores;
    // Every field of the destination is assigned, so the same LinhaDiario can be reused from row
    // to row without keeping old values.
    for (int i = 0; i < m_indices.size(); ++i) {
        const int c = m_indices[i];
        const QVariant &v = valores[size_t(c)];
        const Leitura tipo = m_tipos[i];
        // The type of the value itself is checked as well as the column's, because constData() is
        // an untyped pointer and the cast is valid only for exactly that type. A null held as an
        // invalid QVariant fails both checks and goes to the general conversion.
        if (tipo == Leitura::Texto && v.metaType() == QMetaType::fromType<QString>())
            destino[i] = *static_cast<const QString *>(v.constData());
        else if (tipo == Leitura::Inteiro && v.metaType() == QMetaType::fromType<qlonglong>())
            destino[i] = QString::number(*static_cast<const qlonglong *>(v.constData()));
        else
            destino[i] = TabelaMemoria::textoDoValor(m_consulta.campos()[c], v);
    }
}

namespace ContaCorrenteDiario
{

// The order of the components is the order of the text: tag 4 gives the CNPJ/CPF and then the four
// parts of the destination. Numbers without an entry, such as 28, 34 and 35, have no rule, and
// montar reports them. The list is built on the first call and kept.
const QList<RegraTag> &regrasTags()
{
    using C = Componente;
    const QList<C> empenho{C::Orgao, C::Unidade, C::Empenho};
    const QList<C> empenhoDotacao{C::Orgao, C::Unidade, C::Empenho, C::Dotacao, C::CnpjCpf};
    // clang-format off
    static const QList<RegraTag> regras{
        {1, {C::ContaBancaria}},
        {2, {C::ContaBancaria, C::DestinacaoRecurso}},
        {3, {C::CnpjCpf}},
        {4, {C::CnpjCpf, C::DestinacaoRecurso}},
        {5, {C::CnpjCpf, C::Ano, C::Mes}},
        {6, {C::EntidadeTag6, C::DestinacaoRecurso}},
        {7, {C::RecebedorOuEntidade, C::DestinacaoRecurso, C::NaturezaDespesa, C::Ano, C::Mes}},
        {8, {C::DestinacaoRecurso}},
        {9, {C::MascaraReceita, C::DestinacaoRecurso}},
        {10, {C::Dotacao, C::TipoAlteracao}},
        {11, {C::Dotacao}},
        {12, empenho},
        {13, {C::ReceitaTribunal}},
        {14, {C::ReceitaTribunal, C::DestinacaoRecurso, C::Bimestre}},
        {15, {C::Imovel}},
        {16, {C::Contrato}},
        {17, {C::Convenio}},
        {18, {C::DocumentoPagamento}},
        {19, empenho},
        {20, {C::Orgao, C::Unidade, C::Empenho, C::Ano, C::Mes}},
        {21, {C::BemMovel}},
        {22, {C::Funcao, C::Subfuncao, C::Programa, C::ExercicioPPA, C::ProjetoAtividade}},
        {23, {C::Obra}},
        {24, empenhoDotacao},
        {25, empenhoDotacao},
        {26, {C::CnpjCpf, C::Competencia, C::Funcao, C::Subfuncao, C::CategoriaElemento, C::DestinacaoRecurso}},
        {27, {C::CnpjCpf, C::DestinacaoRecurso}},
        {29, {C::DividaFundada}},
        {30, {C::Dotacao, C::LeiDecretoTipos}},
        {31, {C::Dotacao}},
        {32, empenhoDotacao},
        {33, empenho},
        {36, {C::ExercicioCompetencia}},
        {37, {C::EntidadeTribunal}},
        {38, {C::EntidadeTribunal, C::ReceitaTribunal}},
        {39, {C::EntidadeTribunal, C::Orgao, C::Unidade, C::Empenho}},
        {40, {C::Dotacao, C::LeiDecretoTipos}},
    };
    // clang-format on
    return regras;
}

// The pointer leads into the static list, so it stays valid and the caller does not own it. A tag
// without a rule gives nullptr, which must be tested before use.
const RegraTag *regra(int tag)
{
    for (const RegraTag &r : regrasTags())
        if (r.tag == tag)
            return &r;
    return nullptr;
}

// The tag is compared as two digits, so 3 is sought as "03". This list is separate from the rules:
// a tag added there has its supplier type checked only if it is added here too.
bool exigeTipoFornecedor(int tag)
{
    static const QStringList tags{"03", "04", "05", "24", "25", "26", "27"};
    return tags.contains(IntZero(2, tag));
}

// The year comes from anoDoc even when the document carries its own: "000123/2019" with anoDoc
// "2020" gives "000123/2020". A plain "123" is padded to "000123/2020".
QString numeroEmpenho(const QString &ndoc, const QString &anoDoc)
{
    const QString numero = ndoc.mid(6, 1) == QLatin1String("/") ? ndoc.left(6) : STRZERO(ndoc, 6);
    return numero + QLatin1Char('/') + anoDoc;
}

// Bank, branch, account and type in one string; blank fields still keep the three bars between
// them.
QString contaBancaria(const LinhaDiario &l, const QString &CkZeroAEsquerdaNaContaBancaria)
{
    return QStringList{
        l.BCO_CODIGO, CodigosAplic::agenciaBancaria(l.AGN_CODIGO, CkZeroAEsquerdaNaContaBancaria),
        CodigosAplic::contaBancaria(l.CCBCO_NUMERO, CkZeroAEsquerdaNaContaBancaria), l.CCBCO_TIPO}
        .join(QLatin1Char('|'));
}

// Number, addendum and type, each with a filler when blank. Number "0012" of 2020 without addendum
// or type gives "00000000012/2020|00000000000/2020|00". Only the first four characters of the
// number are used, and they are not padded, so a shorter number gives fewer than eleven digits.
QString contrato(const LinhaDiario &l)
{
    const QString numero = !vazio(l.CONT_NUMERO) ? QStringLiteral("0000000") + l.CONT_NUMERO.left(4) +
                                                       QLatin1Char('/') + l.ANO_CONTRATO + QLatin1Char('|')
                                                 : QStringLiteral("00000000000/0000|");
    // An informed addendum goes in as it comes after three zeros, and no year is added to it; only
    // the filler takes the contract's year.
    const QString aditivo = !vazio(l.CONT_NUMADITIVO)
                                ? QStringLiteral("000") + l.CONT_NUMADITIVO + QLatin1Char('|')
                                : QStringLiteral("00000000000/") + l.ANO_CONTRATO + QLatin1Char('|');
    return numero + aditivo + ouSeVazio(l.CONT_TIPO, QStringLiteral("00"));
}

// Without an addendum its year repeats the agreement's: number 15 of 2019 with addendum 0 gives
// "00000000015/2019|00000000000/2019", while addendum 2 of 2020 ends in "00000000002/2020". The
// comparison is made after padding, so "0" and "000" count alike.
QString convenio(const LinhaDiario &l)
{
    const QString aditivo = STRZERO(l.CONV_NUMADITIVO, 11);
    const QString anoAditivo =
        aditivo == QLatin1String("00000000000") ? STRZERO(l.ANO_CONV, 4) : STRZERO(l.CONVENIO_ADIT_ANO, 4);
    return STRZERO(l.CONV_NUMERO, 11) + QLatin1Char('/') + STRZERO(l.ANO_CONV, 4) + QLatin1Char('|') +
           aditivo + QLatin1Char('/') + anoAditivo;
}

// With the option other than "S" the number is returned untouched. With "S", the seventh digit
// from the right selects a prefix and the last six follow it: "3000123" gives ten zeros, "101" and
// "0000123", twenty digits in all.
QString bemMovel(const QString &MOV_NUMRP, const QString &CkNumeroBemMovelDiferenciado)
{
    if (CkNumeroBemMovelDiferenciado != QLatin1String("S"))
        return MOV_NUMRP;
    // The padding to twenty must come first: at(13) needs that length, and it makes index 13 the
    // seventh digit from the right.
    const QString a = STRZERO(MOV_NUMRP, 20);
    static const QHash<QChar, QString> prefixos{{QLatin1Char('1'), QStringLiteral("103")},
                                                {QLatin1Char('2'), QStringLiteral("104")},
                                                {QLatin1Char('3'), QStringLiteral("101")},
                                                {QLatin1Char('4'), QStringLiteral("102")}};
    const QString prefixo = prefixos.value(a.at(13));
    // A digit other than 1 to 4, including the zero that padding gives to numbers under seven
    // digits, has no prefix. The empty result makes the BemMovel component empty the whole text.
    if (prefixo.isEmpty())
        return {};
    return STRZERO(QStringLiteral("0"), 10) + prefixo + STRZERO(a.mid(14, 6), 7);
}

// Entry point for one line. A blank tag returns an empty result without any occurrence; a tag that
// is not a number or has no rule returns an occurrence and no text.
ContaCorrente montar(const LinhaDiario &linha, const ContextoGeracao &c, ConsultasContaCorrente &consultas,
                     bool entidadeDoFornecedor)
{
    ContaCorrente r;
    const QString tagTexto = linha.TAG.trimmed();
    if (tagTexto.isEmpty())
        return r;
    bool ok = false;
    // The conversion is decimal and accepts leading zeros, so "05" and "5" find the same rule.
    const int tag = tagTexto.toInt(&ok);
    if (!ok) {
        // A tag that is not a number is the chart's error, not the run's: the line goes without text.
        r.ocorrencias.append({false, 8, QStringLiteral("Conta Corrente"),
                              QStringLiteral("Tag inválida (%1) na conta %2. Lançto Sequencial (Diário): %3")
                                  .arg(linha.TAG, linha.BALCO, linha.SEQUENCIA),
                              QString(), false});
        return r;
    }
    // This occurrence does not end the work: the text is still built, so a line can return both a
    // text and an error.
    if (exigeTipoFornecedor(tag) && (linha.FORN_TIPO == QLatin1String("3") || vazio(linha.FORN_TIPO)))
        r.ocorrencias.append(
            {false, 1, QStringLiteral("Fornecedor"),
             QStringLiteral("Tipo de Fornecedor invalido ou não informado. Lançto Sequencial (Diário): ") +
                 entreAspas(linha.SEQUENCIA),
             QStringLiteral(
                 "Módulo Contas > Fornecedores > Tipo de Fornecedor > Informe. (Obs.: Se for Carga "
                 "Inicial, será preciso corrigir o fornecedor no contas e no diário informar o cnpj "
                 "correto na geração dos lançamentos iniciais) "),
             true});
    const RegraTag *regraTag = regra(tag);
    if (!regraTag) {
        r.ocorrencias.append(
            {true, 7, QStringLiteral("Conta Corrente"),
             QStringLiteral("Verificar formatação da ContaCorrente para a tag: ") + QString::number(tag),
             QString(), false});
        return r;
    }
    Montagem m{linha, c, consultas, entidadeDoFornecedor, {}};
    QStringList partes;
    bool vazioTodo = false;
    // The first component without a value ends the loop. The later ones are not evaluated, so
    // their look-ups are not made and their occurrences do not appear.
    for (Componente componente : regraTag->componentes) {
        const std::optional<QStringList> p = m.partes(componente);
        if (!p) {
            vazioTodo = true;
            break;
        }
        partes += *p;
    }
    // Copied before the text is decided, so the reason for an emptied text still reaches the
    // caller.
    r.ocorrencias += m.ocorrencias;
    // An emptied text differs from one whose parts are all blank: the latter still goes out with
    // its bars, as "|||" for tag 1 when its four fields come out empty.
    if (!vazioTodo)
        r.texto = partes.join(QLatin1Char('|'));
    return r;
}

} // namespace ContaCorrenteDiario
