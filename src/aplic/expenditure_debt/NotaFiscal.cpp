#include "NotaFiscal.h"

#include "CaminhoDB.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;

using namespace TiposRet;

namespace
{

const char16_t *const MENU_NOTAS = u"Módulo Contas > Despesa > Liquidação > Numero das Notas Fiscais";

// The checks of the invoice file; the PDF ones are warnings.
const Mensagem DATA_NOTA_VAZIA{1, u"Data da Nota Fiscal", MENU_NOTAS};
const Mensagem PDF_NAO_INFORMADO{2, u"Arquivo PDF da Nota Fiscal", MENU_NOTAS, nullptr, true};
const Mensagem PDF_FORA_DO_LAYOUT{3, u"Arquivo PDF da Nota Fiscal", MENU_NOTAS, nullptr, true};
const Mensagem PDF_NAO_ENCONTRADO{4, u"Arquivo PDF da Nota Fiscal", MENU_NOTAS, nullptr, true};
const Mensagem PDF_NAO_COPIADO{5, u"Arquivo PDF da Nota Fiscal", MENU_NOTAS, nullptr, true};
const Mensagem CHAVE_NFE_VAZIA{6, u"Número da NF-e", u"Módulo Contas > Liquidação "};

// The invoice model by NOTA.MODELO_NF in upper case: 2 service invoice, 55 electronic invoice, 1 any other.
int modeloNota(const QString &modelo)
{
    const QString m = Upper(modelo);
    if (m == QLatin1String("NFS-E (ISS)"))
        return 2;
    if (m == QLatin1String("NF-E (ICMS)"))
        return 55;
    return 1;
}

// A PDF name the court accepts and the file layer may use: it begins with "NTFS", fits the layout's 22
// characters and is a plain file name (no folder part, no ".."), so that a name read from the database
// can never reach outside the NOTAS folder or the load folder.
bool nomePDFValido(const QString &nome)
{
    return nome.startsWith(QLatin1String("NTFS")) && nome.size() <= 22 &&
           CodigosDespesa::nomeArquivoSimples(nome);
}

// The PDF checks of an invoice with a date, and its copy into the load folder. nempg, numsub and nota
// are the bare numbers the messages name.
void verificarPDF(MotorGeracao &m, const QString &nome, const QString &nempg, const QString &numsub,
                  const QString &nota)
{
    const QString empenhoNota = nempg + QLatin1Char('/') + nota + QLatin1Char(')');
    if (Empty(nome)) {
        registrar(m, PDF_NAO_INFORMADO,
                  QStringLiteral("Arquivo PDF da Nota Fiscal não foi informado (Empenho/Liq/Nº da NF: ") +
                      nempg + QLatin1Char('/') + numsub + QLatin1Char('/') + nota + QLatin1Char(')'));
        return;
    }
    if (!nomePDFValido(nome)) {
        registrar(
            m, PDF_FORA_DO_LAYOUT,
            QStringLiteral("Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do TCE-MT "
                           "(Empenho/Nº da NF: ") +
                empenhoNota);
        return;
    }
    const QString origem = CaminhoDB(QStringLiteral("D")) + QStringLiteral("NOTAS\\") + nome;
    if (!SistemaArquivos::existeArquivo(origem)) {
        registrar(m, PDF_NAO_ENCONTRADO,
                  QStringLiteral("Não foi encontrado no Caminho \"") + origem +
                      QStringLiteral("\" o Arquivo PDF da Nota Fiscal. (Empenho/Nº da NF: ") + empenhoNota);
        return;
    }
    // The copy replaces a file of the same name in the load folder; a failed copy is reported, so that
    // the load never travels without a PDF its file names.
    const QString destino = m.pastaCarga() + nome;
    if (!CopiandoArquivo(SistemaArquivos::caminhoReal(origem), SistemaArquivos::caminhoReal(destino), false))
        registrar(m, PDF_NAO_COPIADO,
                  QStringLiteral("Não foi possível copiar o Arquivo PDF da Nota Fiscal de \"") + origem +
                      QStringLiteral("\" para \"") + destino + QStringLiteral("\". (Empenho/Nº da NF: ") +
                      empenhoNota);
}

} // namespace

void NOTA_FISCAL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool verificar = m.politica().verificaNotaFiscal;
    m.gerarArquivo(
        {QStringLiteral("NOTA_FISCAL.XML"), QStringLiteral("Nota_Fiscal")},
        [&] {
            // By the liquidation's number within its commitment, the commitment and the invoice's number.
            // The entity is the allocation line's, tested against the commitment too, so that the month's
            // liquidations stay the rows read first.
            return QStringLiteral(
                       "SELECT D.EMPRESA, D.ORGAO, D.UNIDADE, C.NEMPG, "
                       "EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO, B.NUMSUB, "
                       "EXTRACT(YEAR FROM B.DATAE) AS ANOLIQUIDACAO, E.INSMF, "
                       "COALESCE(A.SERIE,'NC') AS SERIE, A.NOTA, A.DTLAN, A.VALOR AS VALORNOTA, "
                       "A.VALOR AS VALORLIQUIDO, "
                       "CAST(SUBSTRING(C.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS OBJETO, A.MODELO_NF, "
                       "A.COD_VERIF_ISS, A.NFE_CHAVE_ACESSO, A.NUMERO_COMPROV, A.NOTAFISCAL_PDF "
                       "FROM NOTA A "
                       "INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
                       "INNER JOIN DESPES C ON C.PKEMP = B.PKEMP "
                       "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                       "INNER JOIN DESFOR E ON E.CODIF = C.CODIF "
                       "WHERE A.NOTA <> '000000000000' AND D.EXTRA = 'N' AND B.VADEM > 0 "
                       "AND B.DOC LIKE '%NOTA FISCAL%' AND ") +
                   CodigosDespesa::mesEEntidade(
                       QStringLiteral("B.DATAE"),
                       CodigosDespesa::empresaDaFicha(QStringLiteral("D"), QStringLiteral("C")), c) +
                   QStringLiteral(" ORDER BY B.NUMSUB, B.PKEMP, A.NOTA");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            const QString numsub = l.coluna(QStringLiteral("NUMSUB"));
            const QString nota = l.coluna(QStringLiteral("NOTA"));
            const int modelo = modeloNota(l.coluna(QStringLiteral("MODELO_NF")));
            QString pdf = l.coluna(QStringLiteral("NOTAFISCAL_PDF"));

            // The date, then the PDF (an NF-e goes without one).
            if (verificar) {
                if (l.valorColuna(QStringLiteral("DTLAN")).isNull()) {
                    registrar(m, DATA_NOTA_VAZIA,
                              QStringLiteral("Data da Nota Fiscal não pode ser vazia (Empenho n.º ") + nempg +
                                  QLatin1Char(')'));
                } else if (modelo == 55) {
                    pdf.clear();
                } else {
                    verificarPDF(m, pdf, nempg, numsub, nota);
                }
            }

            // The verification code of a service invoice.
            QString codigoVerificacao;
            if (modelo == 2) {
                codigoVerificacao = l.coluna(QStringLiteral("COD_VERIF_ISS"));
                if (Empty(codigoVerificacao))
                    codigoVerificacao = QStringLiteral("NÃO POSSUI");
            }

            // The access key of an NF-e, written as read.
            QString chave;
            if (modelo == 55) {
                chave = l.coluna(QStringLiteral("NFE_CHAVE_ACESSO"));
                if (chave.isEmpty()) {
                    const QString resto = QStringLiteral(" da NF-e não pode ser vazio (Empenho n.º ") +
                                          nempg + QStringLiteral("/Liq: ") + numsub + QLatin1Char(')');
                    registrar(m, CHAVE_NFE_VAZIA, QStringLiteral("Numero") + resto,
                              QStringLiteral("Número") + resto);
                }
            }

            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORGAO")), l.coluna(QStringLiteral("UNIDADE")),
                CodigosDespesa::numeroEmpenho(nempg, l.coluna(QStringLiteral("ANOEMPENHO"))));
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(numsub, l.coluna(QStringLiteral("ANOLIQUIDACAO"))));
            l.texto(QStringLiteral("CG_Identificacao"), MascaraCnpjCpfCei(l.coluna(QStringLiteral("INSMF"))),
                    20);
            l.texto(QStringLiteral("NTFSC_Serie"), l.coluna(QStringLiteral("SERIE")), 3);
            l.definir(QStringLiteral("NTFSC_Numero"), nota.mid(2, 10));
            l.definir(QStringLiteral("NTFSC_Modelo"), modelo);
            l.texto(QStringLiteral("NTFSC_NumeroNFE"), chave, 44);
            l.texto(QStringLiteral("NTFSC_NumComprovanteSEFAZMT"), l.coluna(QStringLiteral("NUMERO_COMPROV")),
                    9);
            l.data(QStringLiteral("NTFSC_DataNota"), l.coluna(QStringLiteral("DTLAN")));
            const QString valor = m.Ret(V, l.coluna(QStringLiteral("VALORNOTA")), 2);
            l.definir(QStringLiteral("NTFSC_ValorNota"), valor);
            l.definir(QStringLiteral("NTFSC_ValorLiquido"), valor);
            l.valor(QStringLiteral("NTFSC_ValorDesconto"), QStringLiteral("0"));
            l.texto(QStringLiteral("NTFSC_Objeto"), l.coluna(QStringLiteral("OBJETO")), 255);
            l.texto(QStringLiteral("NTFSC_CodVerificacaoNFISS"), codigoVerificacao, 20);
            l.texto(QStringLiteral("NTFSC_NomeArqPDF"), pdf, 22);
        });
}

void registrarGeradoresNotaFiscal(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Nota_Fiscal"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("CG_Identificacao"), 20), campoTexto(QStringLiteral("NTFSC_Serie"), 3),
         campoTexto(QStringLiteral("NTFSC_Numero"), 10), campoInteiro(QStringLiteral("NTFSC_Modelo")),
         campoTexto(QStringLiteral("NTFSC_NumeroNFE"), 44),
         campoTexto(QStringLiteral("NTFSC_NumComprovanteSEFAZMT"), 9),
         campoTexto(QStringLiteral("NTFSC_DataNota"), 10), campoTexto(QStringLiteral("NTFSC_ValorNota"), 17),
         campoTexto(QStringLiteral("NTFSC_ValorLiquido"), 17),
         campoTexto(QStringLiteral("NTFSC_ValorDesconto"), 17),
         campoTexto(QStringLiteral("NTFSC_Objeto"), 255),
         campoTexto(QStringLiteral("NTFSC_CodVerificacaoNFISS"), 20),
         campoTexto(QStringLiteral("NTFSC_NomeArqPDF"), 22)});
    registro.registrarGerador(QStringLiteral("NOTA_FISCAL"), NOTA_FISCAL);
}
