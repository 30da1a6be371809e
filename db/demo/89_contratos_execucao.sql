-- A execução dos contratos da prefeitura (entidade 1) em janeiro de 2017: o contrato 0001/17 (de
-- 69_contratos.sql) tem a sua dotação na ficha 50 do exercício, um apostilamento de reajuste lançado em
-- 30/01/2017 (o PDF CONTA_201701_00001.PDF o usuário põe na pasta da carga) e o empenho 101 (ordinário, de
-- 61_despesa.sql) vinculado a ele; o contrato 0009/16, de limpeza, assinado em 2016, foi rescindido em
-- 20/01/2017. Na carga mensal de janeiro de 2017 os arquivos de apostilamento, dotação, paralisação e
-- rescisão e empenho do contrato saem não vazios e sem ocorrências.

INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR, ANO_FICHA)
VALUES ('0001/17', 50, '020301', '04.122.0002.2003', '3.3.90.30.00', 1395.00, 2017);

INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TERMO, DTLAN, VALOR)
VALUES ('0001/17', '00001', '2017-01-30', 69.75);

UPDATE DESPES SET CONTRATO = '0001/17' WHERE PKEMP = 6101;

INSERT INTO CONTRATOS (CODIGO, ANO, TIPOCO, EMPRESA, DTASSI, VIGENF, OBJETI, RESPON, CPFLEG, CODIF, FLEGAL,
                       MODALI, VALCON, DTANULA, TIPOANU, MOTIANU)
VALUES ('0009/16', 2016, '02', 1, '2016-05-02', '2017-04-30',
        'PRESTAÇÃO DE SERVIÇOS DE LIMPEZA DOS PRÉDIOS DA SECRETARIA DE OBRAS', 'ANA PAULA FERREIRA',
        '123.456.789-09', 300, 'LEI 8.666/1993', 'MAT / SERV - CONVITE', 24000.00, '2017-01-20', '1',
        'RESCISÃO AMIGÁVEL POR INTERESSE DA ADMINISTRAÇÃO, COM A DESATIVAÇÃO DOS PRÉDIOS');
