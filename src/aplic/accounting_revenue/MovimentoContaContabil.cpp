#include "MovimentoContaContabil.h"

#include "CodigosAplic.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QSet>
#include <QStringEncoder>

#include <array>
#include <map>
#include <optional>
#include <tuple>

using CodigosContabilReceita::juntar;

namespace
{

const QString LAYOUT_MOVIMENTO_CONTA = QStringLiteral("Movimento_Conta_Contabil_TCEMT");
const QString ARQUIVO_DUPLICADAS = QStringLiteral("CONTA_DUPLICADA.TXT");

// The ancestor column of each level and the significant prefix of its code (1, 2, 3, 5, 7, 9 and 11
// digits for levels 1 to 7; level 8 is the account itself).
struct Nivel {
    const char *coluna;
    const char *prefixo;
};
const Nivel NIVEIS[8] = {
    {"b.n1", "Substring(b.n1 from 1 for 1)"},  {"b.n2", "Substring(b.n2 from 1 for 2)"},
    {"b.n3", "Substring(b.n3 from 1 for 3)"},  {"b.n4", "Substring(b.n4 from 1 for 5)"},
    {"b.n5", "Substring(b.n5 from 1 for 7)"},  {"b.n6", "Substring(b.n6 from 1 for 9)"},
    {"b.n7", "Substring(b.n7 from 1 for 11)"}, {"b.n8", "b.n8"},
};

// The lines of the load summed once per entity, account, date, kind of movement and account group (the
// monthly load keeps groups 3 and 4 apart from the others: group 1 is every group but 3 and 4), each
// account with the codes of its eight levels and their prefixes as the chart gives them. The sums of every
// level are added up afterwards (somarNiveis), so the journal is read once instead of once per level and
// group.
const char *const GRUPO_CONTA = "CASE WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) NOT IN (3,4) THEN 1 "
                                "WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) IN (3) THEN 2 "
                                "WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) IN (4) THEN 3 END AS GRUPO_CONTA, ";

// A date every row of the load takes is given to the rows here, not in the query, so that the query
// holds no value but its bound ones: the date column is then null and each level's lines are grouped
// over the whole period.
const QString DATA_UNICA = QStringLiteral("CAST(NULL AS DATE) AS MCC_DATA, ");

// The columns of each level in the summed rows: its code and its prefix.
QString colunaCodigo(int nivel)
{
    return QStringLiteral("N%1_CODIGO").arg(nivel + 1);
}
QString colunaPrefixo(int nivel)
{
    return QStringLiteral("N%1_PREFIXO").arg(nivel + 1);
}

// The summed lines (alias S, from `linhas`) joined to the chart: only lines of an account of the chart
// count, as the join of each level did.
FragmentoSQL somasComNiveis(const FragmentoSQL &linhas)
{
    QString niveis;
    for (int k = 0; k < 8; ++k)
        niveis += QStringLiteral("CAST(") + QLatin1String(NIVEIS[k].coluna) +
                  QStringLiteral(" AS VARCHAR(11)) AS ") + colunaCodigo(k) + QStringLiteral(", CAST(") +
                  QLatin1String(NIVEIS[k].prefixo) + QStringLiteral(" AS VARCHAR(11)) AS ") +
                  colunaPrefixo(k) + QStringLiteral(", ");
    return juntar({{QStringLiteral("SELECT S.EMPRESA, S.MCC_DATA, S.TMC_CODIGO, S.GRUPO_CONTA, ") + niveis +
                        QStringLiteral("S.MCC_VALORDEBITO, S.MCC_VALORCREDITO "
                                       "FROM (SELECT A.UG AS EMPRESA, A.BALCO, "),
                    {}},
                   linhas,
                   {QStringLiteral("GROUP BY 1,2,3,4,5) S "
                                   "INNER JOIN CONPLA_TCE B ON B.BALCO = S.BALCO"),
                    {}}});
}

// The run's entity's lines only (every entity's when it has none).
FragmentoSQL linhasDaEntidade(const ContextoGeracao &c)
{
    return c.daEntidade(QStringLiteral("A.UG"));
}

// Planning and initial load: the opening lines, each counted once per level, as opening movement.
FragmentoSQL somasAbertura(const ContextoGeracao &c)
{
    const QString onde =
        c.tipoCarga() == CargaInicial
            ? QStringLiteral("A.IE IN ('0','1') ")
            : QStringLiteral("A.IE IN ('2') AND A.EVENTO IN ('0.I.0001','0.I.0002','0.I.0004','0.I.0005') ");
    return somasComNiveis(juntar({{DATA_UNICA +
                                       QStringLiteral("'1' AS TMC_CODIGO, 1 AS GRUPO_CONTA, "
                                                      "SUM(A.DEBIT) AS MCC_VALORDEBITO, "
                                                      "SUM(A.CREDI) AS MCC_VALORCREDITO "
                                                      "FROM CONDIA_TCE A "
                                                      "WHERE ") +
                                       onde,
                                   {}},
                                  linhasDaEntidade(c)}));
}

// Monthly load: the month's lines of kinds 3 to 29 (every kind above 2 in December), per account group.
// Lines of event "8.13-24A" in groups 3 and 4 count as ordinary movement even when they close the
// exercise.
FragmentoSQL somasMes(const ContextoGeracao &c, bool dataDaLinha, bool excluiEvento91403)
{
    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    const QString tipos =
        mes < 12 ? QStringLiteral("(A.IE > 2 AND A.IE < 30) ") : QStringLiteral("A.IE > 2 ");
    const QString evento = excluiEvento91403
                               ? QStringLiteral("AND ((A.EVENTO IS NULL) OR (A.EVENTO <> '9.14-03')) ")
                               : QString();
    return somasComNiveis(
        juntar({{(dataDaLinha ? QStringLiteral("A.DATAE AS MCC_DATA, ") : DATA_UNICA) +
                     QStringLiteral("CASE WHEN A.EVENTO = '8.13-24A' AND A.GRUPO IN (3,4) THEN '2' "
                                    "WHEN A.IE IN (32,33,34) THEN '3' WHEN (A.ESTORNO = 'S') THEN '6' "
                                    "ELSE '2' END AS TMC_CODIGO, ") +
                     QLatin1String(GRUPO_CONTA) +
                     QStringLiteral("SUM(CAST(A.DEBIT AS NUMERIC(18,2))) AS MCC_VALORDEBITO, "
                                    "SUM(CAST(A.CREDI AS NUMERIC(18,2))) AS MCC_VALORCREDITO "
                                    "FROM CONDIA_TCE A "
                                    "WHERE ") +
                     tipos +
                     QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) = ? "
                                    "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) "),
                 {mes}},
                // The journal read through its date index.
                CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DATAE"), mes),
                {evento, {}},
                linhasDaEntidade(c)}));
}

// A row of one level: entity, date, code, prefix and kind of movement (the order of the file's rows),
// then the account group and the level, which keep apart the rows the selects of each group and level
// gave and order the rows whose other values are the same as those selects came.
struct ChaveNivel {
    std::array<QVariant, 5> valores;
    int grupo = 0;
    int nivel = 0;
};
struct AntesNoArquivo {
    bool operator()(const ChaveNivel &a, const ChaveNivel &b) const
    {
        for (size_t i = 0; i < a.valores.size(); ++i)
            if (const int r = CodigosReceita::compararComoBanco(a.valores[i], b.valores[i]); r != 0)
                return r < 0;
        return std::tie(a.grupo, a.nivel) < std::tie(b.grupo, b.nivel);
    }
};
struct SomaNivel {
    std::optional<Decimal> debito, credito; // nothing while every line summed had no amount
};

void somar(std::optional<Decimal> &soma, const QString &valor)
{
    if (valor.isEmpty())
        return;
    const Decimal d = Decimal::deTexto(valor);
    soma = soma ? *soma + d : d;
}

// The rows of the file's query from the summed lines (`somas`, as somasComNiveis reads them): per level,
// account group, entity, code, prefix, date and kind of movement, the sum of the lines below it, with
// nothing summed as zero; ordered by entity, date, code, prefix and kind of movement.
TabelaMemoria somarNiveis(const TabelaMemoria &somas)
{
    const int cEmpresa = somas.campoObrigatorio(QStringLiteral("EMPRESA"));
    const int cData = somas.campoObrigatorio(QStringLiteral("MCC_DATA"));
    const int cTipo = somas.campoObrigatorio(QStringLiteral("TMC_CODIGO"));
    const int cGrupo = somas.campoObrigatorio(QStringLiteral("GRUPO_CONTA"));
    const int cDebito = somas.campoObrigatorio(QStringLiteral("MCC_VALORDEBITO"));
    const int cCredito = somas.campoObrigatorio(QStringLiteral("MCC_VALORCREDITO"));
    std::array<int, 8> cCodigo{}, cPrefixo{};
    for (int k = 0; k < 8; ++k) {
        cCodigo[size_t(k)] = somas.campoObrigatorio(colunaCodigo(k));
        cPrefixo[size_t(k)] = somas.campoObrigatorio(colunaPrefixo(k));
    }

    std::map<ChaveNivel, SomaNivel, AntesNoArquivo> niveis;
    for (int l = 0; l < somas.quantidade(); ++l) {
        const QString debito = somas.texto(l, cDebito);
        const QString credito = somas.texto(l, cCredito);
        const int grupo = int(somas.valor(l, cGrupo).toLongLong());
        for (int k = 0; k < 8; ++k) {
            ChaveNivel chave{{somas.valor(l, cEmpresa), somas.valor(l, cData),
                              somas.valor(l, cCodigo[size_t(k)]), somas.valor(l, cPrefixo[size_t(k)]),
                              somas.valor(l, cTipo)},
                             grupo,
                             k};
            SomaNivel &s = niveis[std::move(chave)];
            somar(s.debito, debito);
            somar(s.credito, credito);
        }
    }

    const QList<DefCampo> &d = somas.campos();
    DefCampo codigo = d[cCodigo[0]], prefixo = d[cPrefixo[0]];
    codigo.nome = QStringLiteral("ECTCE_CODIGO");
    prefixo.nome = QStringLiteral("BALCO");
    TabelaMemoria r({d[cEmpresa], codigo, prefixo, d[cData], d[cTipo], d[cDebito], d[cCredito]});
    const int casasDebito = d[cDebito].decimais, casasCredito = d[cCredito].decimais;
    std::vector<TabelaMemoria::Linha> linhas;
    linhas.reserve(niveis.size());
    for (auto &[chave, soma] : niveis) {
        TabelaMemoria::Linha l;
        l.valores = {chave.valores[0],
                     chave.valores[2],
                     chave.valores[3],
                     chave.valores[1],
                     chave.valores[4],
                     QVariant(soma.debito.value_or(Decimal()).paraTexto(casasDebito)),
                     QVariant(soma.credito.value_or(Decimal()).paraTexto(casasCredito))};
        linhas.push_back(std::move(l));
    }
    r.carregarLinhas(std::move(linhas));
    return r;
}

// The account as x.x.x.xx.xx.xx.xx.
QString contaFormatada(const QString &cc)
{
    return QStringList{cc.mid(0, 1), cc.mid(1, 1), cc.mid(2, 1), cc.mid(3, 2),
                       cc.mid(5, 2), cc.mid(7, 2), cc.mid(9, 2)}
        .join(QLatin1Char('.'));
}

} // namespace

// Keeps the file loop's steps by hand: the query's rows are summed by level (trocarLinhas) before the walk.
void MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const PoliticaGeracao &politica = m.politica();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;

    // Developer mode lists the ignored duplicates in the output folder.
    const bool listaDuplicadas = c.FazDEBUG;
    QStringList duplicadas;

    TabelaMemoria &t = m.dados().recriar(LAYOUT_MOVIMENTO_CONTA);
    const int tipo = c.tipoCarga();
    const bool abertura = tipo == CargaInicial || tipo == PecasPlanejamento;
    // The date every row takes, DD/MM/YYYY, when the query leaves it out: the opening date, or the
    // month's last day under "Gerar Datas do Lançto. do Diario p/ o Final do Periodo".
    QString dataUnica;
    if (abertura)
        dataUnica = CodigosContabilReceita::dataMovimento(c, politica.diarioSegueOpcoesDeData)
                        .replace(QLatin1Char('.'), QLatin1Char('/'));
    else if (politica.diarioSegueOpcoesDeData && c.opcoes().CheckData31)
        dataUnica = TabelaMemoria::textoData(CodigosContabilReceita::ultimoDiaMes(c));

    // The chart's accounts, read once: a row whose code is not one of them is left out.
    const TabelaMemoria plano =
        CodigosContabilReceita::consultar(m.banco(), {QStringLiteral("SELECT BALCO FROM CONPLA_TCE"), {}});
    QSet<QString> contas;
    for (int i = 0; i < plano.quantidade(); ++i)
        contas.insert(plano.texto(i, 0));

    const FragmentoSQL consulta =
        abertura ? somasAbertura(c) : somasMes(c, dataUnica.isEmpty(), politica.diarioExcluiEvento91403);
    m.SQL(consulta.texto, consulta.parametros);
    m.trocarLinhas(somarNiveis(m.CdsGeral()));

    TabelaMemoria &g = m.CdsGeral();
    const int colConta = g.campoObrigatorio(QStringLiteral("ECTCE_CODIGO"));
    const int colData = g.campoObrigatorio(QStringLiteral("MCC_DATA"));
    const int colTipo = g.campoObrigatorio(QStringLiteral("TMC_CODIGO"));
    const int colDebito = g.campoObrigatorio(QStringLiteral("MCC_VALORDEBITO"));
    const int colCredito = g.campoObrigatorio(QStringLiteral("MCC_VALORCREDITO"));
    const int fConta = t.campoObrigatorio(QStringLiteral("ECTCE_Codigo"));
    const int fData = t.campoObrigatorio(QStringLiteral("MCC_Data"));
    const int fTipo = t.campoObrigatorio(QStringLiteral("TMC_Codigo"));
    const int fDebito = t.campoObrigatorio(QStringLiteral("MCC_ValorDebito"));
    const int fCredito = t.campoObrigatorio(QStringLiteral("MCC_ValorCredito"));
    const QString S = QStringLiteral("S");
    const QString V = QStringLiteral("V");

    QSet<QString> chaves;
    bool temEncerra3 = false;
    int duplicadasIgnoradas = 0;
    m.contaInserida(QString());
    while (!g.fim()) {
        const int linha = g.atual();
        const QString cc = g.texto(linha, colConta);
        if (!g.nulo(linha, colConta) && contas.contains(cc)) {
            const QString formatada = contaFormatada(cc);
            m.contaInserida(formatada);
            const QString conta = m.Ret(S, cc, 11);
            const QString tipoMov = m.Ret(S, g.texto(linha, colTipo), 1);
            const QString data = dataUnica.isEmpty()
                                     ? g.texto(linha, colData).replace(QLatin1Char('.'), QLatin1Char('/'))
                                     : dataUnica;
            const QString chave = conta + QLatin1Char('|') + tipoMov + QLatin1Char('|') + data;
            if (chaves.contains(chave)) {
                m.contaDuplicada(++duplicadasIgnoradas, formatada);
                if (listaDuplicadas)
                    duplicadas << formatada + QStringLiteral(" - Debito: ") +
                                      Formatar(QStringLiteral("###.###.##0,00"),
                                               Decimal::deTexto(g.texto(linha, colDebito))) +
                                      QStringLiteral(" - Credito: ") +
                                      Formatar(QStringLiteral("###.###.##0,00"),
                                               Decimal::deTexto(g.texto(linha, colCredito)));
            } else {
                chaves.insert(chave);
                if (c.parametros().mes() == QLatin1String("12") && tipoMov == QLatin1String("3"))
                    temEncerra3 = true;
                const int r = t.acrescentar();
                t.definir(r, fConta, conta);
                t.definir(r, fData, data);
                t.definir(r, fTipo, tipoMov);
                t.definir(r, fDebito, m.Ret(V, g.texto(linha, colDebito), 2));
                t.definir(r, fCredito, m.Ret(V, g.texto(linha, colCredito), 2));
            }
        }
        m.Incrementar();
    }
    // The entry points at the row the query ends on, its last.
    if (c.parametros().mes() == QLatin1String("12") && !temEncerra3)
        m.Log(QStringLiteral("É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do "
                             "Exercício\" para esta carga"),
              QStringLiteral("Módulo Diário > Lançto Final > Encerramento"), g.quantidade(),
              m.codigo(1, QStringLiteral("Encerramento")));

    if (listaDuplicadas) {
        QByteArray texto;
        QStringEncoder ansi("windows-1252");
        for (const QString &l : duplicadas)
            texto += ansi.encode(l + QStringLiteral("\r\n"));
        QString motivo;
        const QString caminho = SistemaArquivos::caminhoReal(c.motor().pastaCarga() + ARQUIVO_DUPLICADAS);
        if (!SistemaArquivos::gravarArquivoInteiro(caminho, texto, &motivo))
            throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo ") +
                                SistemaArquivos::caminhoExibido(caminho) + QStringLiteral(": ") + motivo);
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresMovimentoContaContabil(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(LAYOUT_MOVIMENTO_CONTA, {campoTexto(QStringLiteral("ECTCE_Codigo"), 11),
                                                 campoTexto(QStringLiteral("MCC_Data"), 10),
                                                 campoTexto(QStringLiteral("TMC_Codigo"), 1),
                                                 campoTexto(QStringLiteral("MCC_ValorDebito"), 17),
                                                 campoTexto(QStringLiteral("MCC_ValorCredito"), 17)});
    registro.registrarGerador(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO"),
                              MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
}
