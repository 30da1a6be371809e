-- Lançamentos manuais de demonstração: um investimento do RPPS da prefeitura na carga de janeiro, num
-- fundo e numa instituição cadastrados em DESFOR (50_registros.sql). CODIGO 0: o gatilho dá a chave.
INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN,
                          POSSUITAXAINGRESSO, POSSUITAXASAIDA, POSSUITAXAPERFORMANCE, TIPOTAXAADM, TAXAADM,
                          ATIVOEXTERIOR, INVESTIDORESQUALIFICADOS, POSSUIPRAZOCARENCIA, POSSUIPRAZOCOTIZACAO,
                          PRAZOCOTIZACAO, OBSERVACAOCOTIZACAO)
VALUES (0, 1, '01', '00001/2017', 1, 300, 300, '3', '3', '3', '1', 0.2000, 'N', 'N', 'N', 'S', 1,
        'D+1 DA SOLICITAÇÃO');
