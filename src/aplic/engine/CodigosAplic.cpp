/*
 * Turns raw database values into the codes, references and file names that APLIC records carry,
 * either as C++ strings or as SQL fragments applying a rule inside a query. These conversions
 * depend on their arguments alone. The PDF checks and the identifier check also work on the
 * engine: they read its policy, use the state of the file being generated and write to its log.
 * The folder listing kept in that file state is filled by the first PDF lookup and reused by the
 * next ones while the folder stays the same.
 */
#include "CodigosAplic.h"

#include "Funcoes.h"
#include "MotorGeracao.h"
#include "SistemaArquivos.h"
#include "VerificacaoLei.h"

#include <QDir>
#include <QFileInfo>

namespace CodigosAplic
{

// Both limits are counted in months from 1 January of the exercise, so no month length is needed.
// For March the bound values are 2 and 3: from 1 March up to, but not including, 1 April. For
// December they are 11 and 12, and the upper limit falls on 1 January of the next year. The values
// must keep the order of the two "?" marks.
FragmentoSQL mesDoExercicioEmDatas(const QString &coluna, int mes)
{
    const QString inicioDoAno =
        QStringLiteral(" MONTH TO CAST((SELECT CADCLI.MEXER FROM CADCLI) || '-01-01' AS DATE)) ");
    return {QStringLiteral("  AND ") + coluna + QStringLiteral(" >= DATEADD(?") + inicioDoAno +
                QStringLiteral("  AND ") + coluna + QStringLiteral(" < DATEADD(?") + inicioDoAno,
            {mes - 1, mes}};
}

namespace
{
// Only a capital "S" turns an option on; "s", "N" and an empty value all leave it off.
bool opcaoLigada(const QString &opcao)
{
    return opcao == QLatin1String("S");
}
} // namespace

QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade)
{
    return opcaoLigada(CkZeroADireitaNaUnidade) ? unidade + QLatin1Char('0') : QLatin1Char('0') + unidade;
}

QString codigoUnidadeSQL(const QString &coluna, const QString &CkZeroADireitaNaUnidade)
{
    return opcaoLigada(CkZeroADireitaNaUnidade) ? coluna + QStringLiteral("||'0'")
                                                : QStringLiteral("'0'||") + coluna;
}

// With the option on, characters after the fourth are dropped, since mid(1, 3) takes at most three
// after the first.
QString numeroProjetoAtividade(const QString &projativ, const QString &CkZeroADireitaNoProjetoAtividade)
{
    if (opcaoLigada(CkZeroADireitaNoProjetoAtividade))
        return projativ.left(1) + QLatin1Char('0') + projativ.mid(1, 3);
    return Ret(QStringLiteral("S"), STRZERO(projativ, 5), 5);
}

// With the option off this adds a single zero and neither pads nor cuts, so a four-character
// column gives the five characters of the court's number.
QString numeroProjetoAtividadeSQL(const QString &coluna, const QString &CkZeroADireitaNoProjetoAtividade)
{
    if (opcaoLigada(CkZeroADireitaNoProjetoAtividade))
        return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1)||'0'||SUBSTRING(%1 FROM 2 FOR 3)").arg(coluna);
    return QStringLiteral("'0'||") + coluna;
}

FonteRecurso fonteRecurso(const QString &foninduso, const QString &fongrupo, const QString &foncodigo,
                          const QString &fonro)
{
    return {STRZERO(foninduso.trimmed(), 1), STRZERO(fongrupo.trimmed(), 1), STRZERO(foncodigo.trimmed(), 2),
            destinacaoRecurso(fonro)};
}

// The trim comes first so that a column filled with blanks counts as empty and gives the six
// zeros.
QString destinacaoRecurso(const QString &fonro)
{
    const QString f = fonro.trimmed();
    return f.isEmpty() ? QStringLiteral("000000") : STRZERO(f, 6);
}

bool ehContaCaixa(const QString &balco)
{
    return balco.startsWith(QLatin1String("3111"));
}

QString contaCaixa(const QString &alias)
{
    return QStringLiteral("  ") + alias + QStringLiteral(".BALCO LIKE '3111%' ");
}

QString contaNaoCaixa(const QString &alias)
{
    return QStringLiteral("  NOT ") + alias + QStringLiteral(".BALCO LIKE '3111%' ");
}

QString agenciaBancaria(const QString &agencia, const QString &CkZeroAEsquerdaNaContaBancaria)
{
    return CkZeroAEsquerdaNaContaBancaria == QLatin1String("S") ? StrZeroA(agencia, 10) : agencia;
}

QString contaBancaria(const QString &conta, const QString &CkZeroAEsquerdaNaContaBancaria)
{
    if (CkZeroAEsquerdaNaContaBancaria != QLatin1String("S"))
        return conta;
    // In the 16 characters, index 0 is dropped, 1 to 14 form the number and 15 is the check digit.
    // The hyphen takes the room of the dropped character, so the result is again 16 long.
    const QString completa = StrZeroA(conta, 16);
    return completa.mid(1, 14) + QLatin1Char('-') + completa.mid(15, 1);
}

QString referenciaLei(const QString &numero, const QString &ano)
{
    // Padding before the test lets one comparison catch both an empty number and any run of zeros.
    // The year is padded only for its test: anoComSeculo receives it as given, because "17" padded
    // to "0017" would no longer be a two-digit year. A year "00" counts as missing.
    const QString n = STRZERO(numero.trimmed(), 5);
    const QString a = ano.trimmed();
    if (n == QLatin1String("00000") || STRZERO(a, 4) == QLatin1String("0000"))
        return {};
    return n + QLatin1Char('/') + VerificacaoLei::anoComSeculo(a);
}

QString nomeArquivoPDF(const QString &prefixo, const QString &ano, const QString &mes, qint64 sequencia)
{
    return prefixo + ano + mes + QLatin1Char('_') + IntZero(5, sequencia) + QStringLiteral(".PDF");
}

// The result rests on the listing held in the current file's state, so a document put into the
// folder after that listing is not found until the folder is listed again.
bool existePDF(const ContextoGeracao &ctx, const QString &nome)
{
    const EstadoArquivo &arquivo = ctx.motor().arquivoAtual();
    const QString pasta = arquivo.pastaCarga(ctx.parametros());
    // An empty name or one with a path separator can never equal an entry of the listing, so it is
    // looked up directly on the disk.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\'))
        return SistemaArquivos::existeArquivo(pasta + nome);
    // The folder is listed once per file, and each name is then found the way SistemaArquivos finds it:
    // the exact spelling first, otherwise the first spelling that differs only in case.
    EstadoArquivo::NomesPasta &n = arquivo.NomesPastaCarga;
    // The lidos flag marks that the listing was made, so a folder with no entries is not listed
    // again for each name. A change of folder discards everything kept for the earlier one.
    if (!n.lidos || n.pasta != pasta) {
        n = {};
        n.lidos = true;
        n.pasta = pasta;
        n.real = SistemaArquivos::caminhoReal(pasta);
        const QStringList nomes =
            QDir(n.real).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &nomeDisco : nomes) {
            n.nomes.insert(nomeDisco);
            // The index operator creates an empty entry for a new folded name, which is how the
            // first spelling is recognised. Among spellings that differ only in case the smallest
            // one stays, whatever the listing's order: of "lei.PDF" and "LEI.pdf", "LEI.pdf" is
            // kept.
            QString &primeiro = n.semCaixa[nomeDisco.toCaseFolded()];
            if (primeiro.isEmpty() || nomeDisco < primeiro)
                primeiro = nomeDisco;
        }
    }
    const QString achado = n.nomes.contains(nome) ? nome : n.semCaixa.value(nome.toCaseFolded());
    if (achado.isEmpty())
        return false;
    // The listing also holds subfolders, so the entry must still prove to be a file. This asks the
    // disk again, and a document removed since the listing gives false.
    return QFileInfo(QDir(n.real).filePath(achado)).isFile();
}

// True also comes back when the policy does not look for PDFs, without the folder being read, so a
// caller cannot take it as proof that the document exists.
bool avisarPDFAusente(MotorGeracao &motor, const QString &nome, const QString &descricao,
                      const QString &resolver, const CodigoLog &codigo)
{
    if (!motor.politica().procuraPDF || existePDF(motor.ctx(), nome))
        return true;
    motor.arquivoAtual().Advertencia = true;
    motor.Log(descricao, resolver, motor.registroAtual(), codigo);
    return false;
}

// A name exactly as long as the field still fits.
QString nomeArquivoExcedente(const QString &nome, int largura)
{
    if (nome.size() <= largura)
        return {};
    return QStringLiteral("o nome do arquivo %1 tem %2 caracteres, e o campo do TCE para o nome do arquivo "
                          "aceita %3")
        .arg(nome)
        .arg(nome.size())
        .arg(largura);
}

namespace
{
// The texts of the identifier check: the form's spelling and that of the coded messages.
struct TextoIdentificador {
    const char16_t *formulario;
    const char16_t *codificado;
};
constexpr TextoIdentificador MATRICULA_VAZIA{u"Matricula do Responsável não pode ser vazio.",
                                             u"Matrícula do Responsável não pode ser vazio."};
constexpr TextoIdentificador CPF_VAZIO{u"CPF do Responsável não pode ser vazio.",
                                       u"CPF do Responsável não pode ser vazio."};
constexpr TextoIdentificador CPF_INVALIDO{u"CPF do Responsavel N.º: ", u"CPF do Responsável N.º: "};
constexpr TextoIdentificador CNPJ_INVALIDO{u"CNPJ do Responsavel N.º: ", u"CNPJ do Responsável N.º: "};

// The policy picks the spelling for the whole run's messages, so both texts of a constant must
// describe the same failure.
QString textoDa(const MotorGeracao &motor, const TextoIdentificador &t)
{
    return QString::fromUtf16(motor.politica().textosCodificados ? t.codificado : t.formulario);
}

QString resolverIdentificador(const QString &tipoMensagem)
{
    if (tipoMensagem == QLatin1String("PATRIMONIO"))
        return QStringLiteral(
            "Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão. Veja qual "
            "matricula esta cadastrada. Vá agora no Gerador TCE > Configurações > Lanç. Manual > 11.00 "
            "Responsaveis > 11.01 Cadastro e veja se o mesmo código se encontra cadastrado.");
    return QStringLiteral("Entre no Menu Aplic > Lançamento Manual > Menu 11 - Responsável > Cadastro de "
                          "Responsáveis.");
}

const QString ASSUNTO_RESPONSAVEL = QStringLiteral("Responsável");
} // namespace

// The rules run first and yield a failure and a formatted value; this function only turns the
// failure into a log entry. Codes 91 and 92 stand for a missing registration number and a missing
// CPF, 93 and 94 for an invalid CPF and CNPJ. A wrong length is reported with the CPF text and
// code 93. The value is returned in every case, so callers learn of a failure only through the
// log.
QString ValidarRESP_IdentificResponsavel(MotorGeracao &motor, const QString &identificador,
                                         const QString &tipoMensagem, int registro)
{
    using F = ValidacaoResponsavel::Falha;
    const ValidacaoResponsavel v = ValidarRESP_IdentificResponsavel(identificador);
    const QString resolver = resolverIdentificador(tipoMensagem);
    switch (v.falha) {
    case F::Nenhuma:
        break;
    case F::MatriculaVazia:
    case F::CpfVazio: {
        const bool matricula = v.falha == F::MatriculaVazia;
        motor.Log(textoDa(motor, matricula ? MATRICULA_VAZIA : CPF_VAZIO), resolver, registro,
                  motor.codigo(matricula ? 91 : 92, ASSUNTO_RESPONSAVEL));
        break;
    }
    case F::CpfInvalido:
    case F::CnpjInvalido:
    case F::TamanhoInvalido: {
        const bool cnpj = v.falha == F::CnpjInvalido;
        motor.Log(textoDa(motor, cnpj ? CNPJ_INVALIDO : CPF_INVALIDO) + QLatin1Char('"') +
                      partesIdentificador(identificador).codigo + QStringLiteral("\" é Inválido"),
                  resolver, registro, motor.codigo(cnpj ? 94 : 93, ASSUNTO_RESPONSAVEL));
        break;
    }
    }
    return v.formatado;
}

} // namespace CodigosAplic
