#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The asset write-offs of the monthly load: one record per write-off movement (type "B") of the month
// whose write-off type is registered, with the court's modality that the user mapped to the type.
// BAIXA_BENS_IMOVEIS.XML (account 1232): law, and the sale's procurement on modality 4.
// BAIXA_BENS_MOVEIS.XML (account 1231): law, the sale's procurement on modality 01, the supplier's
// CPF/CNPJ on 01, 02, 06 and 07, the police report and process on 03.
void BAIXA_BENS_IMOVEIS(ContextoGeracao &c);
void BAIXA_BENS_MOVEIS(ContextoGeracao &c);

// Declares the layouts of the write-off files and binds their generators.
void registrarGeradoresBaixaBens(TDMAplic2017 &dados, RegistroGeradores &registro);
