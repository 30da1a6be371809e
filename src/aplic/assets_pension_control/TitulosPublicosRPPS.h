#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The public bonds the own pension fund holds (TCEMT_RPPS_TITULO) and their custodians, documents and
// operations. RPPS_TITULOS_PUBLICOS.XML, RPPS_TITULOS_PUBL_DOCUMENTO.XML and
// RPPS_TITULOS_PUBL_MOVIMENTACAO.XML: the bonds registered under the exercise year and the load's month
// ("99" in the initial load), with their documents and operations whatever their own dates.
// RPPS_TITULOS_PUBL_CUSTODIANTE.XML (monthly load): the custodian records of the year and month, only those
// whose custodian is in the register of persons and companies.
void RPPS_TITULOS_PUBLICOS(ContextoGeracao &c);
void RPPS_TITULOS_PUBL_CUSTODIANTE(ContextoGeracao &c);
void RPPS_TITULOS_PUBL_DOCUMENTO(ContextoGeracao &c);
void RPPS_TITULOS_PUBL_MOVIMENTACAO(ContextoGeracao &c);

// Declares the layouts of the bond files and binds their generators.
void registrarGeradoresTitulosPublicosRPPS(TDMAplic2017 &dados, RegistroGeradores &registro);
