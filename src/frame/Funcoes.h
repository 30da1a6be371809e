#pragma once

// Helper routines shared by the forms and the generators: the formatting of values for the APLIC files,
// zero-padding of codes, small text utilities, dates and periods, files, versions, the NF-e key and the
// CPF/CNPJ check digits.
//
// The program fixes its own regional settings instead of taking the machine's: numbers given as text
// use the decimal comma (a point is accepted too) and no thousands separators; dates given as text use
// the short date format "dd/mm/yyyy". A value that is not a number or date where one is expected raises
// ErroAplicacao.

#include "Decimal.h"

#include <QString>
#include <QStringList>

// Value of an APLIC field as the court wants it. Tipo (any case): "D" date → "DD/MM/YYYY" ("00/00/0000"
// when empty); "V" amount with 2 decimals (1 when Tamanho is 1) and "." ("0.00" when empty); "VNA"
// amount cut to Tamanho decimals (3 to 10, else 2), shortest form ("0.00" when empty); "S" the first
// Tamanho characters; "I" the text as it is ("0" when empty); any other kind gives an empty text.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho);

// "0" prepended up to tamanho characters; a longer text is kept whole.
QString STRZERO(const QString &numero, int tamanho);
// The digits of Texto, left-padded with "0" and cut to their last Casas characters.
QString StrZero1(const QString &Texto, int Casas);
// As StrZero1, keeping digits, ASCII letters and the blank.
QString StrZeroA(const QString &Texto, int Casas);
// As StrZero1, keeping every character but the null character.
QString StrZeroB(const QString &Texto, int Casas);
// Valor in decimal, left-padded with "0" and cut to its last Casas characters (-5 in 3 places: "0-5").
QString IntZero(int Casas, qint64 Valor);
QString IntZero1(qint64 Valor, int Casas);
// qtd copies of Carac (empty when qtd <= 0).
QString Replic(int qtd, QChar Carac);

// True when the text is empty or only blanks.
bool Empty(const QString &InString);
// Every blank removed, inner ones included.
QString AllTrim(const QString &Texto);
// Trailing blanks removed, but a text of blanks keeps one.
QString RTrim(const QString &InString);
// The last NumChars characters.
QString Right(const QString &InString, int NumChars);
// ASCII letters in upper case; accented letters stay as they are.
QString Upper(const QString &InString);
// The digits of the text, in order.
QString OnlyDigit(const QString &InString);
QString Peganumero(const QString &X);
// Letters and blanks of the text, digits removed and other characters turned into blanks, plus a blank.
QString OnlyCarac(const QString &InString);
// True when Campo occurs in "0123456789" (meant for one character).
bool IsDigit(const QString &Campo);
// True when Campo occurs in the blank plus the ASCII letters (meant for one character).
bool IsCarac(const QString &Campo);
QString SubstituiChar(const QString &Texto, QChar Caracter1, QChar Caracter2);
QString IifStr(bool Quest, const QString &Var1, const QString &Var2);

// The digits of Codigo as CNPJ (14), CEI (12) or CPF (11); other counts give the digits alone.
QString MascaraCnpjCpfCei(const QString &Codigo);
// Masks by Tipo: "FONE", "CPF", "CNPJ", "IE", "RG"; any other Tipo gives an empty text.
QString MascaraCampos(const QString &Texto, const QString &Tipo);
// 8 digits as 99999-999; anything else unchanged.
QString FormatarCEP(const QString &Variavel);
// Campo written after a picture of 9s, thousands points and one decimal comma ("999.999,99"),
// right-aligned with blanks to the picture's length.
QString Formatar(const QString &Forma, const Decimal &Campo);
// Numero cut toward zero to CasaDecimal decimals (3 to 10, else 2), shortest form with decimal comma.
QString Formatando(int CasaDecimal, const Decimal &Numero);
// Valor rounded to Decimais decimals, halves away from zero.
Decimal Arredonda_decimal(int Decimais, const Decimal &Valor);

// X right-padded with "0" to 10 characters.
QString TAM(const QString &X);
// A revenue code as the court's 9.9.9.9.99.99.99.
QString AchaCODRE(const QString &CodigoREC);
// A revenue code as 9999.99.99.99.
QString FormataCODRE(const QString &CodigoREC);

// The last day of month Mes of year Ano as text ("28" to "31"); empty for a month outside 1 to 12.
QString PegaDia(const QString &Mes, const QString &Ano);
bool AnoBiSexto(int Year);
int Retorna_ultimo_dia_mes(int Wmes, int Wano);
// The name of month Mes (1 to 12) from Meses(); empty for another number.
QString MesExtenso(int Mes);
// The twelve month names, January first.
const QStringList &Meses();
// The period qtd months before Peri, in Peri's layout (AAMM, AAAAMM, MM/AA or MM/AAAA).
QString DecPeri(const QString &Peri, int qtd);

// Deletes the files that match the mask (wildcards * and ? in the name, any case), hidden files and
// folders excluded; failures are ignored.
void ApagaArquivos(const QString &DirMask);
// Copies Origem to Destino (replaced whole or left as it was) and, with ApagaOrigem, deletes Origem.
// False on any error, also when Origem could not be deleted (Destino then holds the copy).
bool CopiandoArquivo(const QString &Origem, const QString &Destino, bool ApagaOrigem);
// The program's version as "major.minor.release.build".
QString GetBuildInfo();
// The four version numbers of a Windows executable written one after the other ("800192" for
// 8.0.0.192); "0" when the file has no version resource or cannot be read.
QString GetFileVersion(const QString &FileName);
// MD5 of the file's bytes as 32 upper-case hexadecimal digits; raises ErroAplicacao when the file
// cannot be opened.
QString MtdMD5File(const QString &AsArquivo);
// Checks an NF-e access key; on failure shows the reason (caption "Erro") and returns false.
bool ValidarChaveNFe(const QString &ChaveNFe);

// Check digits of a CPF and a CNPJ, over the digits of the text (punctuation is ignored).
bool ValidaCPF(const QString &Texto);
bool ValidaCNPJ(const QString &Texto);
