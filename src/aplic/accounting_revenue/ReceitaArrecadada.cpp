#include "ReceitaArrecadada.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"

using CodigosContabilReceita::juntar;
using namespace CodigosReceita;

namespace
{

const QString LAYOUT_BANCO = QStringLiteral("Receita_Arrecadada_Bco");
const QString LAYOUT_OUTROS = QStringLiteral("Receita_Arrecadada_Outros");

// Entries posted to a revenue line (B) on an account (C), with the line's source and heading.
const QString DE_RECEITA = QStringLiteral("FROM RECEIT A "
                                          "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                          "LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                          "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO ");
// Entries posted to a deduction line (RD, one per entry) of a revenue line (B).
QString deDeducao()
{
    return QStringLiteral("FROM RECEIT A ") + deducaoDoLancamento() +
           QStringLiteral("INNER JOIN RECDIS B ON B.FICHA = RD.FICHA "
                          "LEFT JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                          "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA ");
}
const QString SINAL_RECEITA =
    QStringLiteral(" AND ((CAST(A.VAREC AS NUMERIC(14,2)) > 0 AND B.CODRE NOT LIKE '9%') "
                   "OR (B.CODRE LIKE '9%' AND A.VAREC < 0)) ");

// Budget revenue that is not a deduction, of the budget line under alias.
FragmentoSQL receitaOrcamentaria(const QString &alias = QStringLiteral("B"))
{
    return {QLatin1Char(' ') + alias + QStringLiteral(".EXTRA = 'N' AND ") + alias +
                QStringLiteral(".CODRE NOT LIKE ? "),
            {CodRECDeduz1 + QLatin1Char('%')}};
}

// The columns every select of the bank file shares, up to the level code: entity, date, bank account.
const QString CONTA_DO_LANCAMENTO =
    QStringLiteral("SELECT B.EMPRESA, A.DTLAN AS RCARB_DATA, C.BANCO AS BCO_CODIGO, "
                   "C.AGENCIA AS AGN_CODIGO, C.CONTAC AS CCBCO_NUMERO, "
                   "COALESCE(C.CLASSPI, 0)||'-'||SUBSTRING(C.BALCO FROM 1 FOR 4) AS CCBCO_Tipo, ");

// The union's columns of the bank file, in its order, and the pass's column each comes from.
const char *const COLUNAS_BANCO[] = {"EMPRESA",      "RCARB_DATA",   "BCO_CODIGO",     "AGN_CODIGO",
                                     "CCBCO_NUMERO", "CCBCO_Tipo",   nullptr,          "DRIDS_CODIGO",
                                     "DRGRP_CODIGO", "DRESP_CODIGO", "DESTREC_CODIGO", "DESTREC_OUTRO"};
// "ORDER BY 1,7,3,4,5,6,2": entity, code, bank, agency, account, account kind, date.
const std::vector<int> ORDEM_BANCO{0, 6, 2, 3, 4, 5, 1};

// Each level's code of the expression x as a column: the code when the level takes the row, else null.
QString codigosDosNiveis(const QList<NivelSQL> &niveis, const QString &prefixo, int largura)
{
    QString r;
    for (int i = 0; i < niveis.size(); ++i)
        r += QStringLiteral(", CASE WHEN 1 = 1") + niveis[i].condicao + QStringLiteral("THEN CAST(") +
             niveis[i].codigo +
             QStringLiteral(" AS VARCHAR(%1)) END AS %2%3").arg(largura).arg(prefixo).arg(i + 1);
    return r;
}

// The month's entries on bank accounts posted to revenue lines, summed once per entity, date, account,
// source of funds, codes of the line and of its heading, and sign; with the level codes of the collected
// code (RECEITA_n) and of the heading's origin code (CABECALHO_n), and whether the row is budget revenue
// (RECEITA), a heading of "9" (CABECALHO), a negative yield of "1328" (RENDIMENTO), and whether the
// heading's third and fourth levels differ (N3_N4). Every select of the bank file on revenue lines takes
// its rows from here.
FragmentoSQL passagemReceitaBanco(const ContextoGeracao &c)
{
    const QString x = QStringLiteral(" S.CODIGO_ARRECADADO ");
    const QString y = QStringLiteral(" S.CODIGO_CABECALHO ");
    return juntar(
        {{QStringLiteral("SELECT S.*") +
              codigosDosNiveis(niveisArrecadacao(x), QStringLiteral("RECEITA_"), 16) +
              codigosDosNiveis(niveisArrecadacao(y), QStringLiteral("CABECALHO_"), 16) +
              QStringLiteral(", CASE WHEN"),
          {}},
         receitaOrcamentaria(QStringLiteral("S")),
         {QStringLiteral(
              " AND ((S.SINAL_14 > 0 AND S.CODRE NOT LIKE '9%') OR (S.CODRE LIKE '9%' AND S.SINAL < 0)) "
              "AND NOT ((S.CODRE LIKE '1328%') AND (S.SINAL_14 < 0)) "
              "THEN 1 ELSE 0 END AS RECEITA, "
              "CASE WHEN (S.CODRE_CABECALHO NOT LIKE '9999%') AND (S.CODRE_CABECALHO NOT LIKE '95%') "
              "AND (S.CODRE_CABECALHO LIKE '9%') THEN 1 ELSE 0 END AS CABECALHO, "
              "CASE WHEN"),
          {}},
         receitaOrcamentaria(QStringLiteral("S")),
         {QStringLiteral(" AND (S.CODRE LIKE '1328%') AND (S.SINAL_14 < 0) THEN 1 ELSE 0 END AS RENDIMENTO, "
                         "CASE WHEN S.N3 <> S.N4 THEN 1 ELSE 0 END AS N3_N4 "
                         "FROM (") +
              CONTA_DO_LANCAMENTO + FONTE_EXECUCAO + OUTRA_DESTINACAO +
              QStringLiteral(
                  "COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS CODIGO_ARRECADADO, "
                  "RT.CODRE_ORIGEM AS CODIGO_CABECALHO, RT.CODRE AS CODRE_CABECALHO, RT.N3, RT.N4, "
                  "B.EXTRA, B.CODRE, SIGN(A.VAREC) AS SINAL, "
                  "SIGN(CAST(A.VAREC AS NUMERIC(14,2))) AS SINAL_14, "
                  "SUM(A.VAREC) AS RCARB_VALBANCO ") +
              DE_RECEITA + QStringLiteral("WHERE") + CodigosBancarios::contaNaoCaixa(QStringLiteral("C")),
          {}},
         mesDoLancamento(c),
         c.daEntidade(QStringLiteral("B.EMPRESA")),
         {QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20) S"), {}}});
}

// The month's negative entries of the entity on bank accounts posted to deduction lines.
FragmentoSQL deducoesBanco(const ContextoGeracao &c)
{
    return juntar({{deDeducao() +
                        QStringLiteral("WHERE B.EMPRESA = ? "
                                       "AND A.VAREC < 0 "
                                       "AND") +
                        CodigosBancarios::contaNaoCaixa(QStringLiteral("C")),
                    {c.parametros().entidade()}},
                   mesDoLancamento(c)});
}

// Those entries summed once per date, account, source of funds and court code of the deduction, with the
// code's levels (DEDUCAO_n).
FragmentoSQL passagemDeducaoBanco(const ContextoGeracao &c)
{
    return juntar({{QStringLiteral("SELECT S.*") +
                        codigosDosNiveis(niveisArrecadacao(QStringLiteral(" S.CODIGO_DEDUCAO ")),
                                         QStringLiteral("DEDUCAO_"), 16) +
                        QStringLiteral(" FROM (") + CONTA_DO_LANCAMENTO + FONTE_EXECUCAO + OUTRA_DESTINACAO +
                        QStringLiteral("RD.COD_TCE AS CODIGO_DEDUCAO, "
                                       "SUM(A.VAREC) AS RCARB_VALBANCO "),
                    {}},
                   deducoesBanco(c),
                   {QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12) S"), {}}});
}

// A select of a union read from a pass: the union's columns from the pass's columns of the same names, the
// level code from codigo (or the fixed code), the amount from RCARB_VALBANCO.
SelecaoNivel selecao(const TabelaMemoria &t, const char *const (&nomes)[12], int posicaoCodigo,
                     const QString &codigo, const QVariant &codigoFixo,
                     std::function<bool(const TabelaMemoria &, int)> participa)
{
    SelecaoNivel s;
    s.linhas = &t;
    for (int k = 0; k < 12; ++k) {
        if (k == posicaoCodigo) {
            s.colunas.push_back(codigo.isEmpty() ? -1 : t.campoObrigatorio(codigo));
            s.fixos.push_back(codigoFixo);
        } else if (!nomes[k]) {
            s.colunas.push_back(-1);
            s.fixos.emplace_back();
        } else {
            s.colunas.push_back(t.campoObrigatorio(QLatin1String(nomes[k])));
            s.fixos.emplace_back();
        }
    }
    s.soma = t.campoObrigatorio(QStringLiteral("RCARB_VALBANCO"));
    if (codigo.isEmpty()) {
        s.participa = std::move(participa);
    } else {
        const int coluna = s.colunas[size_t(posicaoCodigo)];
        s.participa = [coluna, participa = std::move(participa)](const TabelaMemoria &t, int l) {
            return !t.nulo(l, coluna) && (!participa || participa(t, l));
        };
    }
    return s;
}

// Whether the row's flag column holds 1.
std::function<bool(const TabelaMemoria &, int)> marcada(const TabelaMemoria &t, const QString &coluna)
{
    const int k = t.campoObrigatorio(coluna);
    return [k](const TabelaMemoria &t, int l) { return t.valor(l, k).toLongLong() == 1; };
}

// The rows of the bank file: the union of one select per level of the collected code, then per level the
// deduction code's, the heading's and (first three levels) the negative yields', each select grouped, the
// union ordered by entity, code, account and date; worked out from two passes over the month's entries.
TabelaMemoria linhasBanco(const ContextoGeracao &c, MotorGeracao &m)
{
    const FragmentoSQL deducoes = passagemDeducaoBanco(c);
    const TabelaMemoria deducao = CodigosContabilReceita::consultar(m.banco(), deducoes);
    const FragmentoSQL receitas = passagemReceitaBanco(c);
    m.SQL(receitas.texto, receitas.parametros);
    const TabelaMemoria &receita = m.CdsGeral();

    const auto niveis = int(niveisArrecadacao(CODIGO_ARRECADADO).size());
    const auto ehReceita = marcada(receita, QStringLiteral("RECEITA"));
    const auto n3n4 = marcada(receita, QStringLiteral("N3_N4"));
    const auto ehCabecalho = marcada(receita, QStringLiteral("CABECALHO"));
    const auto ehRendimento = marcada(receita, QStringLiteral("RENDIMENTO"));
    // Negative yields of codes "1328" are deductions of the first three levels of "9".
    const QStringList rendimento{QStringLiteral("9000.00.00.00"), QStringLiteral("9300.00.00.00"),
                                 QStringLiteral("9320.00.00.00")};
    std::vector<SelecaoNivel> s;
    for (int i = 0; i < niveis; ++i)
        s.push_back(
            selecao(receita, COLUNAS_BANCO, 6, QStringLiteral("RECEITA_%1").arg(i + 1), {},
                    i == 3 ? std::function<bool(const TabelaMemoria &, int)>(
                                 [&](const TabelaMemoria &t, int l) { return ehReceita(t, l) && n3n4(t, l); })
                           : ehReceita));
    for (int i = 0; i < niveis; ++i) {
        s.push_back(selecao(deducao, COLUNAS_BANCO, 6, QStringLiteral("DEDUCAO_%1").arg(i + 1), {}, {}));
        s.push_back(
            selecao(receita, COLUNAS_BANCO, 6, QStringLiteral("CABECALHO_%1").arg(i + 1), {}, ehCabecalho));
        if (i < rendimento.size())
            s.push_back(selecao(receita, COLUNAS_BANCO, 6, QString(), rendimento[i], ehRendimento));
    }
    QList<DefCampo> colunas;
    for (int k = 0; k < 12; ++k) {
        if (COLUNAS_BANCO[k]) {
            colunas.append(receita.campos()[receita.campoObrigatorio(QLatin1String(COLUNAS_BANCO[k]))]);
        } else {
            DefCampo codigo = receita.campos()[receita.campoObrigatorio(QStringLiteral("RECEITA_1"))];
            codigo.nome = QStringLiteral("ESPRC_Codigo");
            colunas.append(codigo);
        }
    }
    colunas.append(receita.campos()[receita.campoObrigatorio(QStringLiteral("RCARB_VALBANCO"))]);
    return uniaoDeNiveis(colunas, s, ORDEM_BANCO);
}

// The union's columns of the cash file, in its order, and the pass's column each comes from.
const char *const COLUNAS_OUTROS[] = {"EMPRESA",      "TIPO",           "RCARB_DATA",
                                      nullptr,        "DRIDS_CODIGO",   "DRGRP_CODIGO",
                                      "DRESP_CODIGO", "DESTREC_CODIGO", "DESTREC_OUTRO"};
// "ORDER BY 1,4,3,2": entity, code, date, level.
const std::vector<int> ORDEM_OUTROS{0, 3, 2, 1};

// The month's collected budget revenue on the cash account, summed once per entity, date, source of funds
// and collected code, with the code's levels (RECEITA_n).
FragmentoSQL passagemOutros(const ContextoGeracao &c)
{
    return juntar({{QStringLiteral("SELECT S.*") +
                        codigosDosNiveis(niveisArrecadacao(QStringLiteral(" S.CODIGO_ARRECADADO ")),
                                         QStringLiteral("RECEITA_"), 23) +
                        QStringLiteral(" FROM (SELECT B.EMPRESA, A.DTLAN AS RCARB_DATA, ") + FONTE_EXECUCAO +
                        OUTRA_DESTINACAO +
                        QStringLiteral("COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS CODIGO_ARRECADADO, "
                                       "SUM(A.VAREC) AS RCARB_VALBANCO "
                                       "FROM RECEIT A "
                                       "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                       "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                       "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                       "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO "
                                       "WHERE B.EXTRA = 'N' AND") +
                        CodigosBancarios::contaCaixa(QStringLiteral("C")) + SINAL_RECEITA,
                    {}},
                   mesDoLancamento(c),
                   c.daEntidade(QStringLiteral("B.EMPRESA")),
                   {QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8) S"), {}}});
}

// The rows of the cash file: the union of one select per level of the collected code (its level as TIPO),
// each grouped, ordered by entity, code, date and level; worked out from one pass over the month's entries.
TabelaMemoria linhasOutros(const ContextoGeracao &c, MotorGeracao &m)
{
    const FragmentoSQL passagem = passagemOutros(c);
    m.SQL(passagem.texto, passagem.parametros);
    const TabelaMemoria &t = m.CdsGeral();
    const auto niveis = int(niveisArrecadacao(CODIGO_ARRECADADO).size());
    std::vector<SelecaoNivel> s;
    for (int i = 0; i < niveis; ++i) {
        SelecaoNivel n;
        n.linhas = &t;
        const int codigo = t.campoObrigatorio(QStringLiteral("RECEITA_%1").arg(i + 1));
        for (int k = 0; k < 9; ++k) {
            n.colunas.push_back(k == 3   ? codigo
                                : k == 1 ? -1
                                         : t.campoObrigatorio(QLatin1String(COLUNAS_OUTROS[k])));
            n.fixos.push_back(k == 1 ? QVariant(qlonglong(i + 1)) : QVariant());
        }
        n.soma = t.campoObrigatorio(QStringLiteral("RCARB_VALBANCO"));
        n.participa = [codigo](const TabelaMemoria &t, int l) { return !t.nulo(l, codigo); };
        s.push_back(std::move(n));
    }
    QList<DefCampo> colunas;
    for (int k = 0; k < 9; ++k) {
        if (k == 1) {
            colunas.append(DefCampo::inteiro(QStringLiteral("TIPO")));
        } else {
            DefCampo d = t.campos()[k == 3 ? t.campoObrigatorio(QStringLiteral("RECEITA_1"))
                                           : t.campoObrigatorio(QLatin1String(COLUNAS_OUTROS[k]))];
            if (k == 3)
                d.nome = QStringLiteral("CODRE");
            colunas.append(d);
        }
    }
    colunas.append(t.campos()[t.campoObrigatorio(QStringLiteral("RCARB_VALBANCO"))]);
    return uniaoDeNiveis(colunas, s, ORDEM_OUTROS);
}

} // namespace

void RECEITA_ARRECADADA_BCO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_BANCO), PoliticaChave::SomaValor,
                                QStringLiteral("RCARB_ValBanco"));
    const QString prefixo = m.politica().textosCodificados ? QString() : QStringLiteral("ADVERTÊNCIA: ");
    const auto consulta = [&] {
        FazAnaliseDeducao(c);
        avisarDeducoesDaFicha(m, deducoesBanco(c), 2, QStringLiteral("Dedução"));
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        return linhasBanco(c, m);
    };
    m.gerarArquivoDeLinhas(
        {QStringLiteral("RECEITA_ARRECADADA_BCO.XML"), LAYOUT_BANCO}, consulta, [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("ESPRC_Codigo"));
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            const QString tipoConta =
                MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO")));
            const Decimal valor = valorDe(l.coluna(QStringLiteral("RCARB_VALBANCO")));
            if (!codigo.startsWith(QLatin1Char('9')) && valor.ehNegativo()) {
                c.motor().arquivoAtual().Advertencia = true;
                m.Log(prefixo + QStringLiteral("Cód. Receita \"") + codigo +
                          QStringLiteral("\" - Valor: \"") + valorExibido(valor, 2) +
                          QStringLiteral("\" com valor Negativo."),
                      QStringLiteral(
                          "Este valor sera incluido como positivo e feito uma devolução em outro xml."),
                      l.registro(), m.codigo(1, QStringLiteral("Cód. Receita")));
            }
            const QString data = m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("RCARB_DATA")), 0);
            const ContaBancaria conta =
                contaBancaria(l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")),
                              l.coluna(QStringLiteral("CCBCO_NUMERO")), c, m);
            const Fonte f = fonteDe(l.consulta(), l.consulta().atual(), m);
            const QString tipo = m.Ret(QStringLiteral("S"), tipoConta, 1);
            const Decimal semSinal = valor.ehNegativo() ? -valor : valor;

            const int r = registros.acrescentar({codigo, data, conta.banco, conta.agencia, conta.conta, tipo,
                                                 f.iduso, f.grupo, f.especificacao, f.destinacao},
                                                semSinal, m);
            if (r < 0)
                return;
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("RCARB_Data"), data);
            t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
            t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
            t.definir(r, QStringLiteral("CCBCO_Numero"), conta.conta);
            t.definir(r, QStringLiteral("CCBCO_Tipo"), tipo);
            t.definir(r, QStringLiteral("RCARB_ValBanco"),
                      m.Ret(QStringLiteral("V"), semSinal.paraTextoCurto(), 2));
            definirFonte(t, r, f);
            t.definir(r, QStringLiteral("DESTREC_OUTRO"),
                      m.Ret(QStringLiteral("S"), l.coluna(QStringLiteral("DESTREC_OUTRO")).left(60), 60));
        });
}

void RECEITA_ARRECADADA_OUTROS(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_OUTROS), PoliticaChave::SomaValor,
                                QStringLiteral("RCARO_Valor"));
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        return linhasOutros(c, m);
    };
    m.gerarArquivoDeLinhas(
        {QStringLiteral("RECEITA_ARRECADADA_OUTROS.XML"), LAYOUT_OUTROS}, consulta, [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("CODRE"));
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            const QString data = m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("RCARB_DATA")), 0);
            const Fonte f = fonteDe(l.consulta(), l.consulta().atual(), m);
            // A deduction (court code "9...") is written without its minus sign, a revenue as it is.
            Decimal valor = valorDe(l.coluna(QStringLiteral("RCARB_VALBANCO")));
            if (codigo.startsWith(QLatin1Char('9')) && valor.ehNegativo())
                valor = -valor;

            const int r = registros.acrescentar(
                {codigo, data, QStringLiteral("1"), f.iduso, f.grupo, f.especificacao, f.destinacao}, valor,
                m);
            if (r < 0)
                return;
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("RCARO_Data"), data);
            t.definir(r, QStringLiteral("RCARO_Tipo"), 1);
            t.definir(r, QStringLiteral("RCARO_Valor"),
                      m.Ret(QStringLiteral("V"), valor.paraTextoCurto(), 2));
            definirFonte(t, r, f);
            t.definir(r, QStringLiteral("DESTREC_Outro"),
                      m.Ret(QStringLiteral("S"), l.coluna(QStringLiteral("DESTREC_OUTRO")).left(60), 60));
        });
}

void registrarGeradoresReceitaArrecadada(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const auto fonte = [](const QString &destinacao, const QString &outro) {
        return QList<DefCampo>{
            campoTexto(QStringLiteral("DRIDS_Codigo"), 1), campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
            campoTexto(QStringLiteral("DRESP_Codigo"), 2), campoTexto(destinacao, 6), campoTexto(outro, 60)};
    };
    dados.definirCampos(
        LAYOUT_BANCO,
        QList<DefCampo>{
            campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("RCARB_Data"), 10),
            campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
            campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
            campoTexto(QStringLiteral("RCARB_ValBanco"), 17)} +
            fonte(QStringLiteral("DESTREC_CODIGO"), QStringLiteral("DESTREC_OUTRO")));
    dados.definirCampos(LAYOUT_OUTROS,
                        QList<DefCampo>{campoTexto(QStringLiteral("ESPRC_Codigo"), 16),
                                        campoTexto(QStringLiteral("RCARO_Data"), 10),
                                        campoInteiro(QStringLiteral("RCARO_Tipo")),
                                        campoTexto(QStringLiteral("RCARO_Valor"), 17)} +
                            fonte(QStringLiteral("DESTREC_CODIGO"), QStringLiteral("DESTREC_Outro")));
    registro.registrarGerador(QStringLiteral("RECEITA_ARRECADADA_BCO"), RECEITA_ARRECADADA_BCO);
    registro.registrarGerador(QStringLiteral("RECEITA_ARRECADADA_OUTROS"), RECEITA_ARRECADADA_OUTROS);
}
