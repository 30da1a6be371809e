/*
 * Turns short path codes into folders and database locations, using the [VORN] section of the
 * suite INI. CaminhoDB reads the settings anew on each call and follows one of two layouts: local
 * when Servidor is empty, otherwise the server one, where a folder has one path for this computer
 * and another for the database server. The INI is found through camIniUsuario, which chooses
 * between the program folder and a per-user copy. Asking for a path is not always a plain lookup:
 * some codes create their folder first and raise ErroAplicacao when that fails.
 */
#include "CaminhoDB.h"

#include "ArquivoIni.h"
#include "ErroAplicacao.h"
#include "SistemaArquivos.h"
#include "TrataErros.h"

namespace
{

const QString kSecao = QStringLiteral("VORN");
const QString kVorn8 = QStringLiteral("VORN_8");
const QString kBarra = QStringLiteral("\\"); // separator of the folders as this computer sees them

// The settings of [VORN] that the path codes use, read in one go from the suite INI.
struct ConfigVorn {
    QString ano;
    QString servidor;
    QString servidorFotos;
    QString servidorTolvex;
    QString soServidor;
    QString caminhoBaseDados;
    QString caminhoBaseFotos;
    QString diretorioServidor;
    QString caminhoBaseDadosTolvex;
    QString diretorioServidorTolvex;
    QString diretorioServidorFotos;
};

// Folder text up to the first "VORN_8" (any case), ending in "VORN_8"; the whole text when it has none.
QString prefixoVorn8(const QString &pasta)
{
    // "C:\Vorn_8\DADOS\" becomes "C:\VORN_8", with the name in capitals and no separator after it,
    // which is why callers add one with comSeparador.
    const qsizetype i = pasta.indexOf(kVorn8, 0, Qt::CaseInsensitive);
    return i < 0 ? pasta : pasta.left(i) + kVorn8;
}

QString comSeparador(const QString &pasta, const QString &sep)
{
    return pasta.endsWith(sep) ? pasta : pasta + sep;
}

// Servidor, Caminho_Base_Dados and Diretorio_Servidor are read before the settings that fall back
// on them, and that order must stay. The TOLVEX base path does not fall back on the whole data
// path but on its part up to VORN_8.
ConfigVorn lerConfig()
{
    const ArquivoIni ini(arquivoIniSuite());
    const auto ler = [&ini](const char *chave, const QString &padrao = QString()) {
        return ini.lerTexto(kSecao, QLatin1String(chave), padrao);
    };
    ConfigVorn c;
    c.ano = ler("Ano");
    c.servidor = ler("Servidor");
    c.servidorFotos = ler("ServidorFOTOS");
    c.servidorTolvex = ler("ServidorTOLVEX");
    if (c.servidorTolvex.isEmpty())
        c.servidorTolvex = c.servidor;
    c.soServidor = ler("SO_Servidor", QStringLiteral("WINDOWS"));
    c.caminhoBaseDados = ler("Caminho_Base_Dados");
    c.caminhoBaseFotos = ler("Caminho_Base_Fotos");
    c.diretorioServidor = ler("Diretorio_Servidor");
    c.caminhoBaseDadosTolvex = ler("Caminho_Base_Dados_TOLVEX");
    if (c.caminhoBaseDadosTolvex.isEmpty())
        c.caminhoBaseDadosTolvex = prefixoVorn8(c.caminhoBaseDados);
    c.diretorioServidorTolvex = ler("Diretorio_Servidor_TOLVEX");
    if (c.diretorioServidorTolvex.trimmed().isEmpty())
        c.diretorioServidorTolvex = c.diretorioServidor;
    c.diretorioServidorFotos = ler("Diretorio_Servidor_FOTOS");
    if (c.diretorioServidorFotos.trimmed().isEmpty())
        c.diretorioServidorFotos = c.diretorioServidor;
    return c;
}

// Called only for codes that shift the year. The others join Ano as text, so an Ano that is not a
// number stops DA but not D.
qint64 anoNumerico(const ConfigVorn &c)
{
    bool ok = false;
    const qint64 ano = c.ano.toInt(&ok);
    if (!ok)
        throw ErroAplicacao(QStringLiteral("Ano inválido no arquivo VORN.INI: '%1'.").arg(c.ano));
    return ano;
}

// The n of codes such as DA2: the text after the two letters; 1 when there is none.
qint64 sufixo(const QString &codigo)
{
    // DA gives 1, DA2 gives 2 and BS3 gives 3, while DAX raises the error.
    const QString texto = codigo.mid(2);
    if (texto.isEmpty())
        return 1;
    bool ok = false;
    const qint64 n = texto.toInt(&ok);
    if (!ok)
        throw ErroAplicacao(QStringLiteral("Código de caminho inválido: '%1'.").arg(codigo));
    return n;
}

QString anoMais(const ConfigVorn &c, qint64 delta)
{
    return QString::number(anoNumerico(c) + delta);
}

// A photo database named directly in Caminho_Base_Fotos (its extension, trimmed, is ".FDB").
bool ehArquivoFdb(const QString &caminho)
{
    const qsizetype ponto = caminho.lastIndexOf(u'.');
    if (ponto < 0)
        return false;
    const QString ext = caminho.mid(ponto);
    // A separator after the last dot means the dot belongs to a folder name: "C:\dados.v1\fotos"
    // is no database file, "C:\dados\fotos.fdb" is one.
    if (ext.contains(u'\\') || ext.contains(u'/') || ext.contains(u':'))
        return false;
    return ext.trimmed().toUpper() == u".FDB";
}

// The reason (a file in the way, no permission, ...) follows on a line of its own.
[[noreturn]] void falhaCriar(const QString &pasta, const QString &motivo)
{
    throw ErroAplicacao(QStringLiteral("Não é possível criar o diretório: ") + pasta +
                        (motivo.isEmpty() ? QString() : QStringLiteral("\r") + motivo));
}

// The folder, created with every missing parent when it does not exist.
QString criada(const QString &pasta)
{
    QString motivo;
    if (!SistemaArquivos::existePasta(pasta) && !SistemaArquivos::criarPastas(pasta, &motivo))
        falhaCriar(pasta, motivo);
    return pasta;
}

// The folder, created as a single last level when it does not exist.
QString criadaUma(const QString &pasta)
{
    // Suits folders whose parent must already be there: TEMP is not created for a year that has no
    // ARQ folder, and the caller gets the error instead.
    QString motivo;
    if (!SistemaArquivos::existePasta(pasta) && !SistemaArquivos::criarPasta(pasta, &motivo))
        falhaCriar(pasta, motivo);
    return pasta;
}

bool ehB234A(const QString &t)
{
    return t.startsWith(u"B2A") || t.startsWith(u"B3A") || t.startsWith(u"B4A");
}

qint64 anosB234A(const QString &t)
{
    // B3A gives 3. Call it only after ehB234A, which makes sure there is a second character and
    // that it is a digit.
    return t.at(1).digitValue();
}

QString caminhoServidor(const ConfigVorn &c, const QString &t)
{
    // s separates folders as the database server sees them, so it follows SO_Servidor; paths for
    // this computer use kBarra. With server SRV, base path "/dados/", year 2024 and LINUX, B gives
    // "SRV:/dados/ARQ2024/". ARQ is joined directly to the configured folders, so those settings
    // must end in their own separator.
    const QString s = c.soServidor == u"LINUX" ? QStringLiteral("/") : kBarra;
    const QString &dir = c.diretorioServidor;
    const QString base = c.servidor + u':' + c.caminhoBaseDados;
    const QString arq = QStringLiteral("ARQ");

    if (t == u"D")
        return dir + arq + c.ano + kBarra;
    if (t == u"DF")
        return c.diretorioServidorFotos + QStringLiteral("FOTOS") + kBarra;
    if (t == u"B")
        return base + arq + c.ano + s;
    if (t == u"BF") {
        if (ehArquivoFdb(c.caminhoBaseFotos))
            return c.servidorFotos + u':' + c.caminhoBaseFotos;
        return c.servidorFotos + u':' + c.caminhoBaseFotos + QStringLiteral("FOTOS") + s +
               QStringLiteral("VORNFOTOS.FDB");
    }
    // With Ano 2024, DA and DA1 give ARQ2023 and DA2 gives ARQ2022; DS counts forward in the same
    // way. BA and BS do the same for the database path.
    if (t.startsWith(u"DA"))
        return dir + arq + anoMais(c, -sufixo(t)) + kBarra;
    if (t.startsWith(u"DS"))
        return dir + arq + anoMais(c, sufixo(t)) + kBarra;
    if (t.startsWith(u"BA"))
        return base + arq + anoMais(c, -sufixo(t)) + s;
    if (t.startsWith(u"BS"))
        return base + arq + anoMais(c, sufixo(t)) + s;
    if (ehB234A(t))
        return base + arq + anoMais(c, -anosB234A(t)) + s;
    if (t == u"TD")
        return criada(comSeparador(prefixoVorn8(c.diretorioServidorTolvex), kBarra) +
                      QStringLiteral("TOLVEX") + kBarra);
    if (t == u"TB")
        return c.servidorTolvex + u':' + comSeparador(c.caminhoBaseDadosTolvex, s) +
               QStringLiteral("TOLVEX") + s;
    // The BK codes that return a database path leave out the server name and its colon, unlike B
    // and BF.
    if (t == u"BK")
        return c.caminhoBaseDados + arq + c.ano + s;
    if (t == u"BKF") {
        if (ehArquivoFdb(c.caminhoBaseFotos))
            return c.caminhoBaseFotos;
        return c.caminhoBaseFotos + QStringLiteral("FOTOS") + s + QStringLiteral("VORNFOTOS.FDB");
    }
    if (t == u"BKA")
        return c.caminhoBaseDados + arq + anoMais(c, -1) + s;
    if (t == u"BKT")
        return c.caminhoBaseDados + arq + c.ano + s + QStringLiteral("TEMP") + s;
    if (t == u"BKAD")
        return criada(dir + arq + c.ano + kBarra + QStringLiteral("BCK") + kBarra);
    if (t == u"BKAB") {
        // The folder is created through the path this computer can reach, and the same folder is
        // then returned as the database server sees it. TPB does likewise with TEMP. BKT returns
        // the same text as TPB without creating anything.
        criada(dir + arq + c.ano + kBarra + QStringLiteral("BCK") + kBarra);
        return c.caminhoBaseDados + arq + c.ano + s + QStringLiteral("BCK") + s;
    }
    if (t == u"AP")
        return dir;
    if (t == u"TPD")
        return criadaUma(dir + arq + c.ano + kBarra + QStringLiteral("TEMP") + kBarra);
    if (t == u"TPB") {
        criadaUma(dir + arq + c.ano + kBarra + QStringLiteral("TEMP") + kBarra);
        return c.caminhoBaseDados + arq + c.ano + s + QStringLiteral("TEMP") + s;
    }
    if (t == u"DE")
        return criada(dir + arq + c.ano + kBarra + QStringLiteral("EXPORTA") + kBarra);
    if (t == u"DI")
        return criada(dir + arq + c.ano + kBarra + QStringLiteral("IMPORTA") + kBarra);
    if (t == u"RTM")
        return criadaUma(dir + QStringLiteral("RTM") + kBarra);
    if (t == u"EXE")
        return comSeparador(prefixoVorn8(dir), kBarra);
    // An unknown code gives an empty text and no error, so the caller has to check for it.
    return QString();
}

// Local mode: everything lives under Caminho_Base_Dados as this computer sees it.
QString caminhoLocal(const ConfigVorn &c, const QString &t)
{
    const QString &s = kBarra;
    const QString arq = c.caminhoBaseDados + QStringLiteral("ARQ");
    const QString exercicio = arq + c.ano + s;

    // With one computer there is a single view of the disk, so codes that differ on a server fall
    // together here.
    if (t == u"B" || t == u"D" || t == u"BK")
        return exercicio;
    if (t.startsWith(u"BA") || t.startsWith(u"DA"))
        return arq + anoMais(c, -sufixo(t)) + s;
    if (ehB234A(t))
        return arq + anoMais(c, -anosB234A(t)) + s;
    if (t == u"AP")
        return c.caminhoBaseDados;
    if (t == u"BKAD" || t == u"BKAB")
        return criada(exercicio + QStringLiteral("BCK") + s);
    if (t == u"TPB" || t == u"TPD")
        return criadaUma(exercicio + QStringLiteral("TEMP") + s);
    if (t == u"DE")
        return criada(exercicio + QStringLiteral("EXPORTA") + s);
    if (t == u"DI")
        return criada(exercicio + QStringLiteral("IMPORTA") + s);
    if (t == u"RTM")
        return criadaUma(c.caminhoBaseDados + QStringLiteral("RTM") + s);
    const QString v8 = comSeparador(prefixoVorn8(c.caminhoBaseDados), s);
    if (t == u"EXE")
        return v8;
    // The codes not matched above end here, TD and TB among them. A base path of
    // "C:\VORN_8\DADOS\" gives "C:\VORN_8\TOLVEX\".
    return v8 + QStringLiteral("TOLVEX") + s;
}

} // namespace

QString GetEnvVarValue(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

// Returns a folder, to which callers append the file name directly. Each step that fails on the
// way to the per-user copy falls back on the program folder, so the caller gets a folder to read
// from in any case.
QString camIniUsuario(const QString &arqIni, bool substituir)
{
    verificaAppException();
    const QString pastaPrograma = SistemaArquivos::pastaPrograma();

    // Without APPDATA there is no per-user folder: the program's INI is used even on a terminal server.
    QString pastaUsuario = GetEnvVarValue(QStringLiteral("APPDATA"));
    if (pastaUsuario.trimmed().isEmpty())
        return pastaPrograma;
    // Follows the style of the APPDATA value itself, so the path does not mix the two separators.
    const QString sep = pastaUsuario.contains(u'/') ? QStringLiteral("/") : kBarra;
    pastaUsuario += sep + QStringLiteral("Vantrel") + sep + kVorn8 + sep;

    // Read straight from the program folder. Going through arquivoIniSuite or lerIniVorn would
    // call this function again without end.
    const ArquivoIni iniPrograma(SistemaArquivos::juntar(pastaPrograma, QStringLiteral("VORN.INI")));
    const bool terminal =
        iniPrograma.lerTexto(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() ==
        u"S";
    if (!terminal)
        return pastaPrograma;

    const QString copia = pastaUsuario + arqIni;
    if (!SistemaArquivos::existeArquivo(copia) || substituir) {
        // The copy is made once and never overwritten, so what the user changed in it stays.
        if (!SistemaArquivos::criarPastas(pastaUsuario))
            return pastaPrograma;
        if (!SistemaArquivos::copiarArquivo(pastaPrograma + arqIni, copia))
            return pastaPrograma;
    }
    return SistemaArquivos::existeArquivo(copia) ? pastaUsuario : pastaPrograma;
}

// Passes false for substituir, so looking up the INI does not ask for an existing per-user copy to
// be replaced.
QString arquivoIniSuite()
{
    return SistemaArquivos::caminhoReal(camIniUsuario(QStringLiteral("VORN.INI"), false) +
                                        QStringLiteral("vorn.ini"));
}

QString lerIniVorn(const QString &chave, const QString &padrao)
{
    const ArquivoIni ini(arquivoIniSuite());
    return ini.lerTexto(kSecao, chave, padrao);
}

QString CaminhoDB(const QString &Tipo)
{
    const ConfigVorn c = lerConfig();
    const QString t = Tipo.toUpper();
    // An empty Servidor is the only switch between the two layouts. The code was put in capitals
    // above because both functions compare it with capital letters, so "da2" works like "DA2".
    return c.servidor.isEmpty() ? caminhoLocal(c, t) : caminhoServidor(c, t);
}
