-- Lançamentos manuais da demonstração lidos pelos arquivos de banco não oficial, controle interno e
-- consórcios: o banco não oficial autorizado pela lei 812/2016 no planejamento de 2017 e na carga de
-- janeiro; o sistema de controle interno implantado pela mesma lei, com uma norma da carga inicial e uma de
-- janeiro e o andamento do plano em janeiro; a entrada da prefeitura num consórcio em janeiro de 2017 e a
-- saída de outro no mesmo mês; a unidade orçamentária das fichas da despesa.
-- Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.

INSERT INTO TCEMT_BCONOF (MESANO, CODIGO_BANCO, LEI_NUMERO, ANOLEI, EMPRESA) VALUES ('00/2017', '756', 812, '2016', 1);
INSERT INTO TCEMT_BCONOF (MESANO, CODIGO_BANCO, LEI_NUMERO, ANOLEI, EMPRESA) VALUES ('01/2017', '756', 812, '2016', 1);

INSERT INTO TCEMT_SCI (CODIGO, IMPLANTADO, MES, ANO, ORGAO, LEI, DTLEI, EMPRESA)
VALUES (1, 'SIM', '01', '2017', '1', '812', '2016-11-30', 1);

INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA)
VALUES (1, 1, 'INSTRUÇÃO NORMATIVA SCI Nº 01 - ROTINAS DO CONTROLE INTERNO', '2017-01-01', 1);
INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA)
VALUES (2, 2, 'INSTRUÇÃO NORMATIVA SPO Nº 02 - EXECUÇÃO ORÇAMENTÁRIA', '2017-01-20', 1);

INSERT INTO TCEMT_CIPLANO (CODIGO, SADM, MES, ANO, PERC, EMPRESA) VALUES (1, 1, '01', '2017', 25.50, 1);

INSERT INTO TCEMT_CONSORCIO (EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM) VALUES (1, '510340', '2017-01-10', NULL);
INSERT INTO TCEMT_CONSORCIO (EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM) VALUES (1, '510250', '2015-03-01', '2017-01-31');

-- A unidade de cada ficha com órgão e unidade: órgão + unidade, como o código das unidades da
-- demonstração.
UPDATE DESDIS SET CODLO = ORGAO || UNIDADE WHERE CODLO IS NULL AND ORGAO IS NOT NULL AND UNIDADE IS NOT NULL;
